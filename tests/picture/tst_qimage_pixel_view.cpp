// pixelViewOf hands the scan a QImage's own pixels: RGB32 and ARGB32 as words, Mono as bits
// indexing its colour table, rows bytesPerLine apart. Recoloured through it, a picture must
// read back through QImage's accessors as recolouring each pixel there would leave it.
#include "picture/colour_conversion.h"
#include "picture/qimage_pixel_view.h"
#include "picture/recolour.h"

#include <QTest>

#include <vector>

namespace {

const TickSource stoppedClock = [] { return 0u; };
const ProgressSink noProgress = [](int) {};

void recolourPixelByPixel(QImage& image, TColor picked, TColor replacement) {
    const bool twoColours = image.format() == QImage::Format_Mono;
    const auto distance = [replacement](QRgb c) {
        const int r = qRed(c) - redOf(replacement), g = qGreen(c) - greenOf(replacement),
                  b = qBlue(c) - blueOf(replacement);
        return r * r + g * g + b * b;
    };
    const uint nearer = twoColours && distance(image.color(1)) < distance(image.color(0)) ? 1 : 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (toTColor(pixel) != picked)
                continue;
            if (twoColours)
                image.setPixel(x, y, nearer);
            else
                image.setPixel(x, y, (pixel & 0xFF000000u) | (toQRgb(replacement) & 0x00FFFFFFu));
        }
    }
}

// Every third pixel `picked`, the others of other colours and, where the format keeps it,
// of alpha varying along the row.
void paint(QImage& image, TColor picked) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x % 3 == 0 ? toQRgb(picked) : qRgba(x, 255 - y, 7 * x, 5 * x));
}

// Two colours, white at index 0: every third pixel `picked`, the others the other colour.
void paintTwoColours(QImage& image, TColor picked) {
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const uint pickedIndex = image.color(1) == toQRgb(picked) ? 1 : 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x % 3 == 0 ? pickedIndex : 1 - pickedIndex);
}

} // namespace

class TestQImagePixelView : public QObject {
    Q_OBJECT
private slots:
    void recolourAgreesWithQImage_data();
    void recolourAgreesWithQImage();
};

void TestQImagePixelView::recolourAgreesWithQImage_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("paddingBytes"); // beyond what QImage's rows need
    QTest::addColumn<TColor>("picked");
    QTest::addColumn<TColor>("replacement");
    const TColor red = rgbColour(255, 0, 0), blue = rgbColour(0, 0, 255);
    QTest::newRow("RGB32, rows padded beyond the width")
        << int(QImage::Format_RGB32) << 12 << red << blue;
    QTest::newRow("ARGB32, alpha kept") << int(QImage::Format_ARGB32) << 0 << red << blue;
    QTest::newRow("Mono, white first in the colour table")
        << int(QImage::Format_Mono) << 0 << rgbColour(255, 255, 255) << rgbColour(10, 10, 10);
}

void TestQImagePixelView::recolourAgreesWithQImage() {
    QFETCH(int, format);
    QFETCH(int, paddingBytes);
    QFETCH(TColor, picked);
    QFETCH(TColor, replacement);
    constexpr int width = 37, height = 3;
    const int bytesPerLine = QImage(width, 1, QImage::Format(format)).bytesPerLine() + paddingBytes;
    std::vector<uchar> storage(std::size_t(bytesPerLine) * height);
    QImage image(storage.data(), width, height, bytesPerLine, QImage::Format(format));
    if (image.format() == QImage::Format_Mono)
        paintTwoColours(image, picked);
    else
        paint(image, picked);

    QImage reference = image.copy();
    recolour(pixelViewOf(image), picked, replacement, stoppedClock, noProgress);
    recolourPixelByPixel(reference, picked, replacement);
    QCOMPARE(image.format(), QImage::Format(format));
    QCOMPARE(image, reference);
}

QTEST_APPLESS_MAIN(TestQImagePixelView)
#include "tst_qimage_pixel_view.moc"
