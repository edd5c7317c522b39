#include "picture/colour_conversion.h"
#include "tests/support/form_fixture.h"
#include "tests/support/scripted_chooser.h"
#include "tests/support/seam_scopes.h"
#include "tests/support/test_application.h"

#include <QSignalSpy>

namespace {

constexpr TColor yellow = rgbColour(255, 255, 0);

class ReplaceFixture : public FormFixture {
public:
    ReplaceFixture() { chooser.install(form->ColorDialog1); }

    void replace() { button("Button2")->click(); }
    void sampleAt(int x, int y) {
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {}, onImage1(x, y));
    }
    int pixelsOf(QRgb colour) {
        const QImage& picture = image1()->Canvas();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixel(x, y) == colour;
        return count;
    }
    QStringList titles(const QSignalSpy& spy) const {
        QStringList shown;
        for (const QList<QVariant>& change : spy)
            shown << change.at(0).toString();
        return shown;
    }

    ScriptedChooser chooser;
};

} // namespace

class TestReplace : public QObject {
    Q_OBJECT
private slots:
    void cancelChangesNothing();
    void replacesTheSampledColour_data();
    void replacesTheSampledColour();
    void secondReplaceFindsNothingLeft();
    void chooserOpensOnLastConfirmedColour();
    void titlesFollowTheClock();
};

void TestReplace::cancelChangesNothing() {
    ReplaceFixture f;
    f.image1()->setPicture(quadrantBitmap());
    f.sampleAt(3, 3);
    QSignalSpy titles(f.window(), &QWidget::windowTitleChanged);
    f.chooser.answers = {std::nullopt};
    f.replace();
    QCOMPARE(titles.count(), 0);
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("lumvex"));
    QCOMPARE(f.image1()->Canvas(), quadrantPicture());
    QCOMPARE(PickedColor, rgbColour(255, 0, 0));
}

// Which pixels match is the recolouring's own table; here the sample reaches the scan.
void TestReplace::replacesTheSampledColour_data() {
    QTest::addColumn<QList<QPoint>>("drag");
    QTest::addColumn<int>("recoloured");
    QTest::addColumn<TColor>("searched");
    // Quadrants of 100 pixels: red, green / blue, black.
    QTest::newRow("a red pixel sampled") << QList<QPoint>{{3, 3}} << 100 << rgbColour(255, 0, 0);
    QTest::newRow("nothing sampled: black") << QList<QPoint>{} << 100 << TColor{0};
    QTest::newRow("a drag that ends outside the picture")
        << QList<QPoint>{{2, 2}, {-4, 8}} << 0 << CLR_INVALID;
}

void TestReplace::replacesTheSampledColour() {
    QFETCH(QList<QPoint>, drag);
    QFETCH(int, recoloured);
    QFETCH(TColor, searched);
    ReplaceFixture f;
    f.image1()->setPicture(quadrantBitmap());
    QWindow* window = f.window()->windowHandle();
    if (!drag.isEmpty()) {
        QTest::mousePress(window, Qt::LeftButton, {}, f.onImage1(drag[0].x(), drag[0].y()));
        for (const QPoint& at : drag.mid(1))
            QTest::mouseMove(window, f.onImage1(at.x(), at.y()));
        QTest::mouseRelease(window, Qt::LeftButton, {},
                            f.onImage1(drag.last().x(), drag.last().y()));
    }
    QSignalSpy titles(f.window(), &QWidget::windowTitleChanged);
    f.chooser.answers = {yellow};
    f.replace();
    QCOMPARE(f.pixelsOf(qRgb(255, 255, 0)), recoloured);
    QCOMPARE(PickedColor, searched); // the replacement leaves the sample alone
    QCOMPARE(f.titles(titles), (QStringList{"brenip - 0%", "brenip - OK"}));
}

void TestReplace::secondReplaceFindsNothingLeft() {
    ReplaceFixture f;
    f.image1()->setPicture(quadrantBitmap());
    f.sampleAt(15, 3); // green
    f.chooser.answers = {yellow, rgbColour(0, 0, 255)};
    f.replace();
    f.replace();
    QCOMPARE(f.pixelsOf(qRgb(255, 255, 0)), 100);
    QCOMPARE(f.pixelsOf(qRgb(0, 0, 255)), 100); // only the original blue quadrant
}

void TestReplace::chooserOpensOnLastConfirmedColour() {
    ReplaceFixture f;
    f.image1()->setPicture(quadrantBitmap());
    f.chooser.answers = {yellow, std::nullopt, rgbColour(1, 2, 3), std::nullopt};
    for (int run = 0; run < 4; ++run)
        f.replace();
    QCOMPARE(f.chooser.openedOn,
             (std::vector<TColor>{TColor{}, yellow, yellow, rgbColour(1, 2, 3)}));
}

// The percentages and their pacing are the status line's; here they reach the title bar.
void TestReplace::titlesFollowTheClock() {
    ReplaceFixture f;
    QImage rows(3, 2, QImage::Format_RGB32);
    rows.fill(Qt::black);
    f.image1()->setPicture(bitmapOf({rows, {}}));
    // The clock passes the interval once the first row has been recoloured.
    QtImage* image = f.image1();
    const ScopedTickSource clock(
        [image] { return image->Canvas().pixel(0, 0) == qRgb(255, 255, 0) ? 5000u : 0u; });
    QSignalSpy titles(f.window(), &QWidget::windowTitleChanged);
    f.chooser.answers = {yellow};
    f.replace();
    QCOMPARE(f.titles(titles), (QStringList{"brenip - 0%", "brenip - 50%", "brenip - OK"}));
}

LUMVEX_WIDGET_TEST_MAIN(TestReplace)
#include "tst_replace.moc"
