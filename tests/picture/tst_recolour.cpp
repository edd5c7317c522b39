#include "picture/colour_conversion.h"
#include "picture/qimage_pixel_view.h"
#include "picture/recolour.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

namespace {

constexpr TColor red = rgbColour(255, 0, 0);
constexpr TColor nearRed = rgbColour(254, 0, 0);
constexpr TColor blue = rgbColour(0, 0, 255);
constexpr TColor white = rgbColour(255, 255, 255);
constexpr TColor black{};

const TickSource stoppedClock = [] { return 0u; };
const ProgressSink noProgress = [](int) {};

// One row of pixels, given as ARGB words.
QImage row(QImage::Format format, const std::vector<QRgb>& pixels) {
    QImage image(int(pixels.size()), pixels.empty() ? 0 : 1, format);
    for (std::size_t x = 0; x < pixels.size(); ++x)
        image.setPixel(int(x), 0, pixels[x]);
    return image;
}

QImage twoColour(const std::vector<uint>& indexes) {
    QImage image(int(indexes.size()), 1, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (std::size_t x = 0; x < indexes.size(); ++x)
        image.setPixel(int(x), 0, indexes[x]);
    return image;
}

// What recolouring means, pixel by pixel through QImage's own accessors: the reference the
// fast scan is compared with.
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

const std::vector<QRgb> inks{qRgb(255, 0, 0),      qRgb(0, 0, 0),    qRgb(255, 255, 255),
                             qRgb(254, 0, 0),      qRgb(12, 34, 56), qRgba(255, 0, 0, 0),
                             qRgba(255, 0, 0, 128)};

// Rows padded beyond their width, so that stride and width differ.
QImage padded(QImage::Format format, int width, int height, std::vector<uchar>& storage) {
    const int bytesPerLine = (width + 3) * 4;
    storage.assign(std::size_t(bytesPerLine) * std::size_t(std::max(height, 1)), 0xAB);
    return QImage(storage.data(), width, height, bytesPerLine, format);
}

void paint(QImage& image, int matchPercent, QRgb match, QRandomGenerator& random) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool hit = int(random.bounded(100)) < matchPercent;
            QRgb ink = hit ? match : inks[random.bounded(int(inks.size()))];
            if (image.format() == QImage::Format_Mono)
                image.setPixel(x, y, qGray(ink) > 127 ? 1 : 0);
            else
                image.setPixel(x, y, image.hasAlphaChannel() ? ink : ink | 0xFF000000u);
        }
    }
}

} // namespace

class TestRecolour : public QObject {
    Q_OBJECT
private slots:
    void semantics_data();
    void semantics();
    void matchesPixelByPixel_data();
    void matchesPixelByPixel();
    void writesNothingBeyondTheRows();
    void progress_data();
    void progress();
};

void TestRecolour::semantics_data() {
    QTest::addColumn<QImage>("before");
    QTest::addColumn<TColor>("picked");
    QTest::addColumn<TColor>("replacement");
    QTest::addColumn<QImage>("after");
    const auto rgb = [](const std::vector<QRgb>& p) { return row(QImage::Format_RGB32, p); };
    const auto argb = [](const std::vector<QRgb>& p) { return row(QImage::Format_ARGB32, p); };
    const QRgb r = toQRgb(red), b = toQRgb(blue), w = toQRgb(white), k = toQRgb(black);
    QTest::newRow("exact match only")
        << rgb({r, toQRgb(nearRed), w, r}) << red << blue << rgb({b, toQRgb(nearRed), w, b});
    QTest::newRow("invalid matches nothing") << rgb({w, w}) << CLR_INVALID << blue << rgb({w, w});
    QTest::newRow("new colour equal to old") << rgb({r, w}) << red << red << rgb({r, w});
    QTest::newRow("replacement equal to another pixel, nothing matched twice")
        << rgb({r, b, r}) << red << blue << rgb({b, b, b});
    QTest::newRow("black before any sample") << rgb({k, w}) << black << red << rgb({r, w});
    QTest::newRow("empty picture") << rgb({}) << black << red << rgb({});
    QTest::newRow("alpha kept, colour matched whatever the alpha")
        << argb({qRgba(255, 0, 0, 0), qRgba(255, 0, 0, 77), qRgba(254, 0, 0, 77)}) << red << blue
        << argb({qRgba(0, 0, 255, 0), qRgba(0, 0, 255, 77), qRgba(254, 0, 0, 77)});
    QTest::newRow("two colours: dark red is nearer black")
        << twoColour({1, 0, 1}) << white << rgbColour(200, 0, 0) << twoColour({0, 0, 0});
    QTest::newRow("two colours: yellow is nearer white")
        << twoColour({1, 0, 1}) << black << rgbColour(255, 255, 0) << twoColour({1, 1, 1});
    QTest::newRow("two colours: pure red is nearer black")
        << twoColour({1, 0, 1}) << white << red << twoColour({0, 0, 0});
    QTest::newRow("two colours: picked already the nearer")
        << twoColour({1, 0, 1}) << black << rgbColour(10, 10, 10) << twoColour({1, 0, 1});
    QTest::newRow("two colours: picked neither")
        << twoColour({1, 0}) << red << white << twoColour({1, 0});
}

void TestRecolour::semantics() {
    QFETCH(QImage, before);
    QFETCH(TColor, picked);
    QFETCH(TColor, replacement);
    QFETCH(QImage, after);
    recolour(pixelViewOf(before), picked, replacement, stoppedClock, noProgress);
    QCOMPARE(before, after);
}

void TestRecolour::matchesPixelByPixel_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("matchPercent");
    QTest::addColumn<TColor>("picked");
    QTest::addColumn<TColor>("replacement");
    // Widths around the sixteen pixels compared at once and the clock's span.
    const std::pair<const char*, QSize> shapes[] = {{"0x0", {0, 0}},
                                                    {"1xN", {1, 257}},
                                                    {"15x3", {15, 3}},
                                                    {"16x3", {16, 3}},
                                                    {"17x3", {17, 3}},
                                                    {"odd width", {37, 23}},
                                                    {"span and a bit", {4113, 2}},
                                                    {"square", {64, 64}}};
    const struct {
        const char* name;
        QImage::Format format;
        int percent;
        TColor picked;
        TColor replacement;
    } cases[] = {{"rgb none", QImage::Format_RGB32, 0, red, blue},
                 {"rgb scattered", QImage::Format_RGB32, 50, red, blue},
                 {"rgb all", QImage::Format_RGB32, 100, red, blue},
                 {"rgb same colour", QImage::Format_RGB32, 50, red, red},
                 {"rgb invalid", QImage::Format_RGB32, 50, CLR_INVALID, blue},
                 {"argb scattered", QImage::Format_ARGB32, 50, red, blue},
                 {"mono scattered", QImage::Format_Mono, 50, black, blue},
                 {"mono all to white", QImage::Format_Mono, 100, black, rgbColour(250, 250, 250)},
                 {"mono invalid", QImage::Format_Mono, 50, CLR_INVALID, red}};
    for (const auto& [shapeName, size] : shapes)
        for (const auto& c : cases)
            QTest::newRow((QByteArray(shapeName) + " " + c.name).constData())
                << size << int(c.format) << c.percent << c.picked << c.replacement;
}

void TestRecolour::matchesPixelByPixel() {
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(int, matchPercent);
    QFETCH(TColor, picked);
    QFETCH(TColor, replacement);
    QRandomGenerator random(quint32(size.width() * 131 + size.height() + matchPercent));
    std::vector<uchar> storage;
    QImage original = format == QImage::Format_Mono
                          ? QImage(size, QImage::Format_Mono)
                          : padded(QImage::Format(format), size.width(), size.height(), storage);
    if (format == QImage::Format_Mono)
        original.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    paint(original, matchPercent, toQRgb(visibleColour(picked)), random);

    QImage fast = original.copy();
    QImage reference = original.copy();
    recolour(pixelViewOf(fast), picked, replacement, stoppedClock, noProgress);
    recolourPixelByPixel(reference, picked, replacement);
    QCOMPARE(fast.format(), original.format());
    QCOMPARE(fast, reference);
}

void TestRecolour::writesNothingBeyondTheRows() {
    std::vector<uchar> storage;
    QImage image = padded(QImage::Format_RGB32, 5, 4, storage);
    image.fill(qRgb(255, 0, 0));
    recolour(pixelViewOf(image), red, black, stoppedClock, noProgress);
    for (int y = 0; y < 4; ++y) {
        const uchar* padding = storage.data() + y * image.bytesPerLine() + 5 * 4;
        QVERIFY(std::all_of(padding, padding + 12, [](uchar byte) { return byte == 0xAB; }));
    }
    QCOMPARE(image.pixel(4, 3), qRgb(0, 0, 0));
}

void TestRecolour::progress_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("jumpAfterRow");
    QTest::addColumn<std::vector<int>>("shown");
    // The percentages themselves and the pacing across the counter's wrap are the status
    // line's; here the scan has to look at the clock as it goes and name the row it is on.
    QTest::newRow("once per row") << 3 << 10 << 4 << std::vector<int>{50};
    QTest::newRow("within a long row") << kPixelsPerClockCheck + 5 << 2 << 0 << std::vector<int>{0};
}

// The clock jumps past the interval once the first pixels of row `jumpAfterRow` are recoloured.
void TestRecolour::progress() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, jumpAfterRow);
    QFETCH(std::vector<int>, shown);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(toQRgb(red));
    const TickSource clock = [&] {
        return image.pixel(0, jumpAfterRow) == toQRgb(blue) ? 1001u : 0u;
    };
    std::vector<int> titles;
    recolour(pixelViewOf(image), red, blue, clock, [&](int percent) { titles.push_back(percent); });
    QCOMPARE(titles, shown);
}

QTEST_APPLESS_MAIN(TestRecolour)
#include "tst_recolour.moc"
