#include "picture/palette_colours.h"
#include "picture/qimage_pixel_view.h"

#include <QTest>

#include <vector>

namespace {

constexpr TColor red = rgbColour(255, 0, 0);
constexpr TColor green = rgbColour(0, 255, 0);
constexpr TColor blue = rgbColour(0, 0, 255);
constexpr TColor yellow = rgbColour(255, 255, 0);
constexpr TColor black{};
constexpr TColor white = rgbColour(255, 255, 255);

using Colours = std::vector<TColor>;

QRgb argbOf(TColor colour) {
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

QImage rowOf(const Colours& pixels) {
    QImage image(int(pixels.size()), 1, QImage::Format_RGB32);
    for (std::size_t x = 0; x < pixels.size(); ++x)
        image.setPixel(int(x), 0, argbOf(pixels[x]));
    return image;
}

// 257 colours: one more than a palette holds.
Colours tooManyColours() {
    Colours colours;
    for (int i = 0; i <= 256; ++i)
        colours.push_back(rgbColour(i % 256, i / 256, 7));
    return colours;
}

} // namespace

class TestPaletteColours : public QObject {
    Q_OBJECT

private slots:
    void palette_data() {
        QTest::addColumn<Colours>("previous");
        QTest::addColumn<Colours>("pixels");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<Colours>("expected");
        QTest::newRow("unchanged: the palette's order kept")
            << Colours{blue, red, green} << Colours{red, green, blue, red} << true
            << Colours{blue, red, green};
        QTest::newRow("red replaced by yellow: red gone, yellow added")
            << Colours{red, green, blue} << Colours{yellow, green, blue, yellow} << true
            << Colours{green, blue, yellow};
        QTest::newRow("replaced by a colour already in the palette")
            << Colours{red, green, blue} << Colours{green, green, blue} << true
            << Colours{green, blue};
        QTest::newRow("entries repeated in the palette come once")
            << Colours{red, red, green} << Colours{green, red} << true << Colours{red, green};
        QTest::newRow("more colours than a palette holds: none")
            << Colours{red} << tooManyColours() << false << Colours{};
    }
    void palette() {
        QFETCH(Colours, previous);
        QFETCH(Colours, pixels);
        QFETCH(bool, fits);
        QFETCH(Colours, expected);
        QImage image = rowOf(pixels);
        const auto palette = paletteShown(previous, pixelViewOf(image));
        QCOMPARE(palette.has_value(), fits);
        if (fits)
            QCOMPARE(*palette, expected);
    }

    // A two-colour picture shows the colours its bits index, however wide.
    void twoColourPicture() {
        QImage image(70, 2, QImage::Format_Mono);
        image.setColorTable({argbOf(black), argbOf(white)});
        image.fill(1);
        image.setPixel(69, 1, 0);
        QCOMPARE(paletteShown({black, white}, pixelViewOf(image)),
                 std::optional(Colours{black, white}));
        image.setPixel(69, 1, 1);
        QCOMPARE(paletteShown({black, white}, pixelViewOf(image)), std::optional(Colours{white}));
    }
};

QTEST_APPLESS_MAIN(TestPaletteColours)
#include "tst_palette_colours.moc"
