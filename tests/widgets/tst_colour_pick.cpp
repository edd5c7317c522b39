/*
 * Checks sampling on Image1. A press of any button, or a move with the left button held, stores
 * the pixel in PickedColor, writes "RGB:r,g,b" to Label1, fills Image2 with the colour and leaves
 * its "#rrggbb" text alone on the real system clipboard. Most tests set quadrantBitmap so that
 * each quadrant's colour is easy to hit, and they send clicks through the window so Qt routes them
 * as it would a real pointer. init fills the clipboard with an image and HTML before every test
 * function and data row, so each test can show that a sample replaces those formats instead of
 * adding to them.
 */
#include "picture/colour_conversion.h"
#include "tests/support/event_spy.h"
#include "tests/support/form_fixture.h"
#include "tests/support/test_application.h"

#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

// Every pixel must match, and the picture must also fill the swatch exactly. An empty picture
// passes the loop, so only the size check rejects it.
bool swatchIsAll(const QtImage* swatch, QRgb expected) {
    const QImage picture = const_cast<QtImage*>(swatch)->Canvas();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != expected)
                return false;
    return picture.size() == swatch->size();
}

// Sends the move straight to Image1, skipping window routing, so that any set of held buttons can
// be given. The changing button is NoButton, as it is for a real move.
void sendMove(QtImage* image, QPoint at, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, at, image->mapToGlobal(at), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(image, &move);
}

} // namespace

class TestColourPick : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyButtonSamples_data();
    void everyButtonSamples();
    void doubleClickSamplesTwice();
    void dragSamplesInsideAndOutside();
    void moveWithoutLeftButtonSamplesNothing_data();
    void moveWithoutLeftButtonSamplesNothing();
    void firstSampleMakesWhiteBitmap();
    void sampleLeavesOneTextOnClipboard();
    void transparentPixelsShowAndSampleAsStored();
};

void TestColourPick::init() {
    auto* data = new QMimeData;
    data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    data->setHtml(QStringLiteral("<b>old</b>"));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TestColourPick::everyButtonSamples_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<TColor>("expected");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("clipboard");
    // Each point lies inside one quadrant; the last row takes pixel (19, 19), the bottom-right
    // edge of the 20x20 picture.
    QTest::newRow("left on red") << Qt::LeftButton << QPoint(3, 3) << rgbColour(255, 0, 0)
                                 << "RGB:255,0,0"
                                 << "#ff0000";
    QTest::newRow("right on green")
        << Qt::RightButton << QPoint(15, 3) << rgbColour(0, 255, 0) << "RGB:0,255,0"
        << "#00ff00";
    QTest::newRow("middle on blue")
        << Qt::MiddleButton << QPoint(3, 15) << rgbColour(0, 0, 255) << "RGB:0,0,255"
        << "#0000ff";
    QTest::newRow("left on black, last pixel")
        << Qt::LeftButton << QPoint(19, 19) << TColor{0} << "RGB:0,0,0"
        << "#000000";
}

// PickedColor is seeded with a value no row expects, so a sample that never happens cannot pass.
// Label1 must be resized to fit its new text, and Image2 must be a solid swatch of the sampled
// colour.
void TestColourPick::everyButtonSamples() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, at);
    QFETCH(TColor, expected);
    QFETCH(QString, readout);
    QFETCH(QString, clipboard);
    FormFixture f;
    f.image1()->setPicture(quadrantBitmap());
    PickedColor = TColor{0x12345678};
    QTest::mouseClick(f.window()->windowHandle(), button, {}, f.onImage1(at.x(), at.y()));
    QCOMPARE(PickedColor, expected);
    QCOMPARE(f.label1()->text(), readout);
    QCOMPARE(f.label1()->size(), f.label1()->sizeHint());
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QVERIFY(swatchIsAll(f.image2(), toQColor(expected).rgb()));
}

// The spy is declared after the form, so it wraps the form's own handler. A double click must
// reach OnMouseDown twice, with the second call marked ssDouble, and each of those samples writes
// the clipboard once.
void TestColourPick::doubleClickSamplesTwice() {
    FormFixture f;
    f.image1()->setPicture(quadrantBitmap());
    EventSpy downs(f.form->Image1->OnMouseDown);
    QSignalSpy texts(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QTest::mouseDClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.onImage1(2, 2));
    QCOMPARE(texts.count(), 2);
    QCOMPARE(downs.count(), 2);
    QVERIFY(std::get<TShiftState>(downs.calls.at(1)).Contains(ssDouble));
}

// The press samples red, and moves with the left button held keep sampling. Off the image,
// PickedColor becomes CLR_INVALID, while the readout, clipboard and swatch all show white. The
// final release ends the drag, so no held button remains.
void TestColourPick::dragSamplesInsideAndOutside() {
    FormFixture f;
    f.image1()->setPicture(quadrantBitmap());
    QWindow* window = f.window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, f.onImage1(2, 2));
    QCOMPARE(PickedColor, rgbColour(255, 0, 0));
    QTest::mouseMove(window, f.onImage1(15, 15));
    QCOMPARE(PickedColor, TColor{0});
    // Left of the image and over the label's row: the capture keeps the moves on Image1.
    QTest::mouseMove(window, f.onImage1(-3, 5));
    QCOMPARE(PickedColor, CLR_INVALID);
    QCOMPARE(f.label1()->text(), QStringLiteral("RGB:255,255,255"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#ffffff"));
    QVERIFY(swatchIsAll(f.image2(), qRgb(255, 255, 255)));
    QTest::mouseMove(window, f.onImage1(15, 3));
    QCOMPARE(PickedColor, rgbColour(0, 255, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, f.onImage1(15, 3));
}

void TestColourPick::moveWithoutLeftButtonSamplesNothing_data() {
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::newRow("no button") << Qt::MouseButtons(Qt::NoButton);
    QTest::newRow("right button") << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("middle button") << Qt::MouseButtons(Qt::MiddleButton);
}

// Without the left button, a move changes nothing: no clipboard write, an empty readout and
// PickedColor still at the value FormFixture reset it to. Adding the left button to the same move
// makes it sample.
void TestColourPick::moveWithoutLeftButtonSamplesNothing() {
    QFETCH(Qt::MouseButtons, held);
    FormFixture f;
    f.image1()->setPicture(quadrantBitmap());
    QSignalSpy texts(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    sendMove(f.image1(), QPoint(3, 3), held);
    QCOMPARE(texts.count(), 0);
    QCOMPARE(f.label1()->text(), QStringLiteral("RGB:"));
    QCOMPARE(PickedColor, TColor{0});
    // The left button held alongside counts.
    sendMove(f.image1(), QPoint(3, 3), held | Qt::LeftButton);
    QCOMPARE(PickedColor, rgbColour(255, 0, 0));
}

// With no picture loaded, the first sample creates an RGB32 bitmap of Image1's designed size,
// entirely white, and samples white from it without resizing the image.
void TestColourPick::firstSampleMakesWhiteBitmap() {
    FormFixture f;
    const QSize designed = f.image1()->size();
    QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.onImage1(5, 5));
    QVERIFY(f.form->Image1->hasPicture());
    const QImage picture = f.image1()->Canvas();
    QCOMPARE(picture.size(), designed);
    QCOMPARE(picture.format(), QImage::Format_RGB32);
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(picture.pixel(designed.width() - 1, designed.height() - 1), qRgb(255, 255, 255));
    QCOMPARE(PickedColor, rgbColour(255, 255, 255));
    QCOMPARE(f.image1()->size(), designed);
}

// The image and HTML placed by init are gone; only the colour text remains.
void TestColourPick::sampleLeavesOneTextOnClipboard() {
    FormFixture f;
    f.image1()->setPicture(quadrantBitmap());
    QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.onImage1(3, 3));
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(held->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(held->text(), QStringLiteral("#ff0000"));
}

// Alpha only travels with the picture to Copy: what the window shows and samples is the red,
// green and blue as stored.
void TestColourPick::transparentPixelsShowAndSampleAsStored() {
    // The grab renders the widget. Pixels with alpha 0, and the one with alpha 128, must show
    // their stored red, green and blue, not a blend with what lies behind them, and sampling must
    // return the same values.
    FormFixture f;
    QImage translucent(4, 4, QImage::Format_ARGB32);
    translucent.fill(qRgba(200, 100, 50, 0));
    translucent.setPixel(3, 3, qRgba(10, 20, 30, 128));
    f.image1()->setPicture(bitmapOf({translucent, {}}));
    const QImage shown = f.image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(1, 1), qRgb(200, 100, 50));
    QCOMPARE(shown.pixel(3, 3), qRgb(10, 20, 30));
    QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.onImage1(3, 3));
    QCOMPARE(PickedColor, rgbColour(10, 20, 30));
    QCOMPARE(f.label1()->text(), QStringLiteral("RGB:10,20,30"));
}

LUMVEX_WIDGET_TEST_MAIN(TestColourPick)
#include "tst_colour_pick.moc"
