/*
 * Drives the main form's paste button (Button1), copy button (BtnCopy) and picking click against a
 * FakeClipboardScope, and checks Image1, the window title, the fake's content and read count, and
 * which error box appears. The fake is installed before FormFixture in every test because the form
 * reads the clipboard while it is built: startup tests fill the content first, the others change
 * it afterwards. Failures are forced with the fake's refuse flags, ScopedAvailableMemory and
 * ScopedEncoder. expectErrorBox is armed before the click that raises the box, so the watcher is
 * already waiting when the modal appears.
 */
#include "platform/exceptions.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/form_fixture.h"
#include "tests/support/image_bytes.h"
#include "tests/support/modal_watcher.h"
#include "tests/support/scripted_chooser.h"
#include "tests/support/seam_scopes.h"
#include "tests/support/test_application.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// The fake keys its content by MIME type; this is the format the tests offer bitmaps under and the
// one Copy is expected to write.
const QString png = QStringLiteral("image/png");

// Channels wrap at 256, so any size gives a fixed picture that differs between sizes; for example
// pixel (260, 3) is qRgb(4, 3, 12), since 780 % 256 is 12.
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return image;
}

// Presses the next error box's OK button and gives back its text.
void expectErrorBox(QString& text) {
    // QVERIFY inside the lambda returns only from the lambda, so a modal that is not a message box
    // records a failure and leaves `text` empty for the caller's QCOMPARE.
    whenModalAppears([&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

// The error boxes' texts.
const QString unsupportedData = QStringLiteral("未対応のｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾃﾞｰﾀです.");
const QString outOfResources = QStringLiteral("ｼｽﾃﾑ ﾘｿｰｽが足りません.");
const QString clipboardRefused = QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞを開けません.");

} // namespace

class TestClipboardExchange : public QObject {
    Q_OBJECT
private slots:
    void startupPasteTakesTheBitmap();
    void pasteGrowsThenShrinks();
    void withoutBitmapPasteDoesNothing_data();
    void withoutBitmapPasteDoesNothing();
    void unusableBitmapFailsAndKeepsImage_data();
    void unusableBitmapFailsAndKeepsImage();
    void startupFailureEndsConstruction();
    void copyReplacesSampleText();
    void sampleReplacesCopiedImage();
    void copyRefusedReportsAndKeepsTitle_data();
    void copyRefusedReportsAndKeepsTitle();
    void copyWhoseEncodingFailsIsTakenBack();
    void copyWithoutPictureEmptiesClipboard();
    void pasteNeverChangesTitle();
};

// The content is in place before the form exists, so the constructor's paste takes the 300x200
// bitmap at the designed position. A read count of 1 means exactly one data() call: the text
// format is not read, and the clipboard is left unchanged.
void TestClipboardExchange::startupPasteTakesTheBitmap() {
    FakeClipboardScope clipboard;
    const QImage image = gradient(300, 200);
    clipboard.state.content = {{png, encoded(image)}, {"text/plain", "also text"}};
    const auto before = clipboard.state.content;
    FormFixture f;
    const QPoint designedTopLeft = f.image1()->pos();
    QCOMPARE(f.image1()->size(), QSize(300, 200));
    QCOMPARE(f.image1()->pos(), designedTopLeft);
    QCOMPARE(f.image1()->Canvas(), image);
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("lumvex"));
    QCOMPARE(f.label1()->text(), QStringLiteral("RGB:"));
    QVERIFY(!f.form->Image2->hasPicture());
    QCOMPARE(clipboard.state.content, before);
    QCOMPARE(clipboard.state.reads, 1);
}

// The form starts with an empty fake, so Image1 has no picture until the first click. Each paste
// then sets the image to the bitmap's size, first larger and then smaller, while the top-left
// stays where it was.
void TestClipboardExchange::pasteGrowsThenShrinks() {
    FakeClipboardScope clipboard;
    FormFixture f;
    const QPoint topLeft = f.image1()->pos();
    clipboard.state.content = {{png, encoded(gradient(300, 200))}};
    f.button("Button1")->click();
    QCOMPARE(f.image1()->geometry(), QRect(topLeft, QSize(300, 200)));
    clipboard.state.content = {{png, encoded(gradient(40, 30))}};
    f.button("Button1")->click();
    QCOMPARE(f.image1()->geometry(), QRect(topLeft, QSize(40, 30)));
    QCOMPARE(f.image1()->Canvas(), gradient(40, 30));
}

// None of these formats is an image the paste reads; image/webp counts as unreadable here.
void TestClipboardExchange::withoutBitmapPasteDoesNothing_data() {
    QTest::addColumn<QStringList>("formats");
    QTest::newRow("empty clipboard") << QStringList{};
    QTest::newRow("text only") << QStringList{"text/plain"};
    QTest::newRow("unreadable image format") << QStringList{"image/webp"};
}

void TestClipboardExchange::withoutBitmapPasteDoesNothing() {
    QFETCH(QStringList, formats);
    FakeClipboardScope clipboard;
    for (const QString& format : formats)
        clipboard.state.content.insert(format, "something");
    FormFixture f;
    f.button("Button1")->click();
    QVERIFY(!f.form->Image1->hasPicture());
    // No data() call at all: the paste decides from the offered formats alone.
    QCOMPARE(clipboard.state.reads, 0);
}

void TestClipboardExchange::unusableBitmapFailsAndKeepsImage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refuseReads");
    QTest::addColumn<std::uint64_t>("memory");
    QTest::addColumn<QString>("message");
    // Which bytes are unreadable is the picture code's table; here its refusal reaches the box.
    const QByteArray whole = encoded(gradient(50, 50));
    // 2^30 bytes, so memory never limits these rows.
    const std::uint64_t plenty = std::uint64_t(1) << 30;
    QTest::newRow("unreadable data")
        << QByteArray("\x89PNG garbage") << false << plenty << unsupportedData;
    // The png format is offered, but data() returns empty bytes; this must report the same box as
    // garbage bytes.
    QTest::newRow("owner refuses the data") << whole << true << plenty << unsupportedData;
    // 50x50 RGB32 takes 10000 bytes.
    QTest::newRow("more than the memory available")
        << whole << false << std::uint64_t(9999) << outOfResources;
}

// A good 30x20 bitmap is pasted at construction, so there is a picture the failed paste must keep.
// The bad content, refusal and memory limit are set only after the form exists, so they do not
// touch that startup paste.
void TestClipboardExchange::unusableBitmapFailsAndKeepsImage() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refuseReads);
    QFETCH(std::uint64_t, memory);
    QFETCH(QString, message);
    FakeClipboardScope clipboard;
    clipboard.state.content = {{png, encoded(gradient(30, 20))}};
    FormFixture f;
    clipboard.state.content = {{png, bytes}};
    clipboard.state.refuseReads = refuseReads;
    const ScopedAvailableMemory available(memory);
    QString shown;
    expectErrorBox(shown);
    f.button("Button1")->click();
    QCOMPARE(shown, message);
    QCOMPARE(f.image1()->Canvas(), gradient(30, 20));
    QCOMPARE(f.image1()->size(), QSize(30, 20));
}

// A bad bitmap at startup ends the constructor with EInvalidGraphic, which leaves the form
// unbuilt.
void TestClipboardExchange::startupFailureEndsConstruction() {
    FakeClipboardScope clipboard;
    clipboard.state.content = {{png, QByteArray("not a png")}};
    QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, TForm1 form);
}

// The click at (20, 30) samples, which replaces the png with text alone. Copy then puts back only
// png, whose decoding is converted to RGB32 before the pixels are compared. The title gains the
// copy suffix, and a paste of what was copied reproduces the working image.
void TestClipboardExchange::copyReplacesSampleText() {
    FakeClipboardScope clipboard;
    clipboard.state.content = {{png, encoded(gradient(64, 48))}};
    FormFixture f;
    QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.onImage1(20, 30));
    QCOMPARE(clipboard.state.content.keys(), QStringList{"text/plain"});
    f.button("BtnCopy")->click();
    QCOMPARE(clipboard.state.content.keys(), QStringList{png});
    QCOMPARE(
        QImage::fromData(clipboard.state.content.value(png)).convertToFormat(QImage::Format_RGB32),
        gradient(64, 48));
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("lumvex - Copyed"));
    // Paste after Copy gives back an identical working image.
    f.button("Button1")->click();
    QCOMPARE(f.image1()->Canvas(), gradient(64, 48));
}

// The first Copy runs with no picture. The sample then creates a white bitmap of Image1's size,
// which the second Copy writes as png. A further sample replaces that png with the colour text
// alone.
void TestClipboardExchange::sampleReplacesCopiedImage() {
    FakeClipboardScope clipboard;
    FormFixture f;
    f.button("BtnCopy")->click();
    QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.onImage1(5, 5));
    f.button("BtnCopy")->click(); // the white bitmap the sample made
    QCOMPARE(clipboard.state.content.keys(), QStringList{png});
    const QImage copied = QImage::fromData(clipboard.state.content.value(png));
    QCOMPARE(copied.size(), f.image1()->size());
    QCOMPARE(copied.pixel(0, 0), qRgb(255, 255, 255));
    QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.onImage1(5, 5));
    QCOMPARE(clipboard.state.content.keys(), QStringList{"text/plain"});
    QCOMPARE(clipboard.state.content.value("text/plain"), QByteArray("#ffffff"));
}

void TestClipboardExchange::copyRefusedReportsAndKeepsTitle_data() {
    QTest::addColumn<bool>("refuseWrites");
    QTest::addColumn<std::uint64_t>("memory");
    QTest::addColumn<QString>("message");
    // 2^30 bytes, so only the refusal counts in that row.
    const std::uint64_t plenty = std::uint64_t(1) << 30;
    QTest::newRow("the server makes another program the owner")
        << true << plenty << clipboardRefused;
    // 10x10 RGB32 takes 400 bytes; its encoding can take a little more.
    QTest::newRow("too little memory for the encoding")
        << false << std::uint64_t(400) << outOfResources;
}

// Both rows start from the 10x10 bitmap pasted at startup. A refused write or a failed encoding
// must show its box, keep the "lumvex" title and the canvas, and leave the fake's content exactly
// as it was before the click.
void TestClipboardExchange::copyRefusedReportsAndKeepsTitle() {
    QFETCH(bool, refuseWrites);
    QFETCH(std::uint64_t, memory);
    QFETCH(QString, message);
    FakeClipboardScope clipboard;
    clipboard.state.content = {{png, encoded(gradient(10, 10))}};
    FormFixture f;
    const auto before = clipboard.state.content;
    clipboard.state.refuseWrites = refuseWrites;
    const ScopedAvailableMemory available(memory);
    QString shown;
    expectErrorBox(shown);
    f.button("BtnCopy")->click();
    QCOMPARE(shown, message);
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("lumvex"));
    QCOMPARE(f.image1()->Canvas(), gradient(10, 10));
    QCOMPARE(clipboard.state.content, before);
}

// The encoder throws, so the fake's place() gets no bytes, clears the clipboard and inserts
// nothing. The title is changed beforehand, so the test shows that a failed copy keeps whatever
// title is there, not only the default one.
void TestClipboardExchange::copyWhoseEncodingFailsIsTakenBack() {
    FakeClipboardScope clipboard;
    clipboard.state.content = {{png, encoded(gradient(10, 10))}};
    FormFixture f;
    f.window()->setWindowTitle(QStringLiteral("brenip - OK"));
    const ScopedEncoder failing([](const Picture&) -> QByteArray { throw std::bad_alloc(); });
    QString shown;
    expectErrorBox(shown);
    f.button("BtnCopy")->click();
    // QTRY_COMPARE keeps processing events until the box has been seen, so the report may arrive
    // after click() has returned.
    QTRY_COMPARE(shown, outOfResources);
    QVERIFY(clipboard.state.content.isEmpty());
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("brenip - OK"));
}

// With no picture, Copy places content with no bytes, so the fake ends up empty. This still counts
// as a copy, so the title changes.
void TestClipboardExchange::copyWithoutPictureEmptiesClipboard() {
    FakeClipboardScope clipboard;
    FormFixture f;
    clipboard.state.content = {{"text/plain", "from another program"}};
    f.button("BtnCopy")->click();
    QVERIFY(clipboard.state.content.isEmpty());
    QVERIFY(!f.form->Image1->hasPicture());
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("lumvex - Copyed"));
}

// The scripted chooser answers the single run that Button2 opens, and that choice sets the title
// checked next. The paste that follows resizes the image to 20x20 but leaves that title as it was.
void TestClipboardExchange::pasteNeverChangesTitle() {
    FakeClipboardScope clipboard;
    clipboard.state.content = {{png, encoded(gradient(10, 10))}};
    FormFixture f;
    ScriptedChooser chooser;
    chooser.install(f.form->ColorDialog1);
    chooser.answers = {TColor{0xFF}};
    f.button("Button2")->click();
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("brenip - OK"));
    clipboard.state.content = {{png, encoded(gradient(20, 20))}};
    f.button("Button1")->click();
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("brenip - OK"));
    QCOMPARE(f.image1()->size(), QSize(20, 20));
}

LUMVEX_WIDGET_TEST_MAIN(TestClipboardExchange)
#include "tst_clipboard_exchange.moc"
