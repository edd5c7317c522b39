/*
 * Checks readPng against Qt's own PNG reader on generated files. The helpers in the anonymous
 * namespace build each file from png_fixture's chunk and image-data builders and work out the
 * image, pixel format and colour table readPng should return. Qt's test slots then fetch these
 * rows, decode them with readPng and compare pixel by pixel in ARGB32. Further slots cover damaged
 * or unusual chunk layouts, an index beyond a one-entry one-bit palette, zlib damage before and
 * after the last row, and the byte budget measured against the working pixel format.
 */
#include "picture/picture_errors.h"
#include "picture/qt_png.h"
#include "tests/picture/png/png_fixture.h"

#include <QTest>

using namespace png_fixture;

namespace {

// Byte budget of 2^30 = 1073741824, far above the largest picture here (400 x 300 at 4 bytes a
// pixel is 480000), so only budgetCountsTheWorkingFormat can hit a limit.
constexpr std::uint64_t kBudget = std::uint64_t(1) << 30;

// Names the colour type for row names; any value other than the first four falls to "rgba".
const char* colourName(int colourType) {
    switch (colourType) {
    case Grey:
        return "grey";
    case Rgb:
        return "rgb";
    case Palette:
        return "palette";
    case GreyAlpha:
        return "grey+alpha";
    default:
        return "rgba";
    }
}

// Takes a filter type 0 to 4 or kEachFilter; 4 gives "paeth".
const char* filterName(int filter) {
    static const char* const names[] = {"none", "sub", "up", "average", "paeth"};
    return filter == kEachFilter ? "each filter" : names[filter];
}

// tRNS for the layout: the first pixel's colour as the key, or alpha for some palette entries.
QByteArray transparencyFor(const Layout& layout) {
    // Palette tRNS holds one alpha per entry for at most the first 7 entries: 0, 71, 142, 213, 28
    // (284 mod 256), 99, 170.
    if (layout.colourType == Palette) {
        QByteArray alphas;
        for (int i = 0; i < std::min(layout.paletteEntries, 7); ++i)
            alphas.append(char(i * 71 % 256));
        return alphas;
    }
    // Grey and RGB keys store every sample as two big-endian bytes, so a grey key is 2 bytes and
    // an RGB key 6, whatever the bit depth.
    const QList<quint16> first = samples(layout, 1).mid(0, samplesPerPixel(layout.colourType));
    QByteArray key(2 * first.size(), '\0');
    for (int i = 0; i < first.size(); ++i)
        qToBigEndian<quint16>(first[i], key.data() + 2 * i);
    return key;
}

// Only grey and palette pictures can be one-bit here; a palette needs exactly two entries to count
// as two-colour.
bool isMono(const Layout& layout) {
    return layout.bitDepth == 1 && (layout.colourType == Grey || layout.paletteEntries == 2);
}

// The format readPng is expected to choose: one bit per pixel for two-colour pictures, ARGB32 when
// there is an alpha channel or any tRNS, else RGB32.
QImage::Format workingFormat(const Layout& layout, bool transparency) {
    if (isMono(layout))
        return QImage::Format_Mono;
    const bool alpha = layout.colourType == GreyAlpha || layout.colourType == Rgba;
    return alpha || transparency ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// Copies through pixel(), which yields a QRgb for any format, so Mono, RGB32 and ARGB32 images
// compare alike; RGB32 pixels come out with alpha 0xFF.
QImage argbPixels(const QImage& image) {
    QImage argb(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            argb.setPixel(x, y, image.pixel(x, y));
    return argb;
}

// tRNS is a colour key only for grey and RGB; for a palette it holds alphas instead.
bool isKeyed(const Layout& layout, bool transparency) {
    return transparency && (layout.colourType == Grey || layout.colourType == Rgb);
}

// Alpha for a picture with a tRNS key: 0 exactly where a pixel's samples equal the key's.
QImage keyAlpha(const Layout& layout) {
    // The key is taken from the first pixel's samples, as transparencyFor does, so at least pixel
    // (0, 0) is transparent.
    const int channels = samplesPerPixel(layout.colourType);
    const QList<quint16> values = samples(layout, layout.height);
    const QList<quint16> key = values.mid(0, channels);
    QImage alpha(layout.width, layout.height, QImage::Format_ARGB32);
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            alpha.setPixel(
                x, y,
                values.mid((y * layout.width + x) * channels, channels) == key ? 0u : 0xFF000000u);
    return alpha;
}

// The colours of Qt's reading of the picture without tRNS, with the alpha of Qt's reading of
// the whole picture; for a tRNS key, with the key's alpha. (Qt's reader blackens keyed pixels
// of 2- to 8-bit grey and misreads 16-bit RGB with a key.)
QImage expectedPixels(const Layout& layout, const QByteArray& file, const QByteArray& opaque,
                      bool transparency) {
    // Both readings come from files with the same image data, differing only in the tRNS chunk.
    const QImage colours = argbPixels(QImage::fromData(opaque, "png"));
    const QImage alpha = isKeyed(layout, transparency) ? keyAlpha(layout)
                                                       : argbPixels(QImage::fromData(file, "png"));
    QImage expected(colours.size(), QImage::Format_ARGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            expected.setPixel(x, y,
                              (colours.pixel(x, y) & 0xFFFFFFu) | (alpha.pixel(x, y) & ~0xFFFFFFu));
    return expected;
}

// Empty when the images match; otherwise names only the first mismatch in row-major order, with
// both pixels as 8 hex digits.
QString firstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("size differs");
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QChar('0'))
                    .arg(expected.pixel(x, y), 8, 16, QChar('0'));
    return {};
}

void addColumns() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<int>("format");
    // Expected colour table, empty unless the picture is indexed.
    QTest::addColumn<QList<QRgb>>("palette");
}

void addLayoutRow(Layout layout, bool transparency, int filter) {
    // PLTE comes before tRNS, as PNG requires for palette pictures.
    const QByteArray before = layout.colourType == Palette ? paletteChunks(layout) : QByteArray();
    const QByteArray trns = transparency ? chunk("tRNS", transparencyFor(layout)) : QByteArray();
    const QByteArray stream = imageData(layout, filter);
    const QByteArray file = png(layout, stream, before + trns);
    const QByteArray opaque = png(layout, stream, before);
    // One-bit two-entry palettes decode to Mono, so only wider palettes are expected to report
    // Qt's colour table.
    const bool indexed = layout.colourType == Palette && !isMono(layout);
    const QImage expected = expectedPixels(layout, file, opaque, transparency);
    // For example, palette depth 2 with tRNS, filter 4 and 7 x 5 gives "palette 2-bit tRNS paeth
    // 7x5".
    QTest::addRow("%s %d-bit%s %s %dx%d%s", colourName(layout.colourType), layout.bitDepth,
                  transparency ? " tRNS" : "", filterName(filter), layout.width, layout.height,
                  layout.interlaced ? " interlaced" : "")
        << file << expected << int(workingFormat(layout, transparency))
        << (indexed ? QImage::fromData(file, "png").colorTable() : QList<QRgb>());
}

// A colour type with the bit depths PNG allows for it.
struct ColourKind {
    int colourType;
    QList<int> depths;
};

const QList<ColourKind>& colourKinds() {
    static const QList<ColourKind> kinds{{Grey, {1, 2, 4, 8, 16}},
                                         {Rgb, {8, 16}},
                                         {Palette, {1, 2, 4, 8}},
                                         {GreyAlpha, {8, 16}},
                                         {Rgba, {8, 16}}};
    return kinds;
}

// Every colour type and depth, with and without tRNS where it applies, at `sizes`.
void addLayoutRows(const QList<QSize>& sizes, const QList<int>& filters, bool interlaced) {
    for (const ColourKind& kind : colourKinds()) {
        // Alpha types take no tRNS, so their rows are only added without it.
        const bool keyed = kind.colourType != GreyAlpha && kind.colourType != Rgba;
        for (int depth : kind.depths)
            for (bool transparency : {false, true})
                for (const QSize& size : sizes)
                    for (int filter : filters)
                        if (keyed || !transparency)
                            addLayoutRow({size.width(), size.height(), kind.colourType, depth,
                                          interlaced, std::min(1 << depth, 40)},
                                         transparency, filter);
    }
}

Layout rgbLayout() {
    return {7, 5, Rgb, 8};
}

Layout paletteLayout(int depth, int entries) {
    return {9, 4, Palette, depth, false, entries};
}

// Odd chunk layouts Qt's reader still decodes.
void addOddLayoutRows() {
    const Layout rgb = rgbLayout();
    const QByteArray stream = imageData(rgb);
    const QByteArray whole = png(rgb, stream);
    const QByteArray header = signature() + chunk("IHDR", headerData(rgb));
    const QByteArray end = chunk("IEND", {});
    // The length is given because the embedded NUL would otherwise end the string at "Comment".
    const QByteArray text = chunk("tEXt", QByteArray("Comment\0hello", 13));
    QTest::newRow("rows beyond the height")
        << png(rgb, imageData(rgb, kEachFilter, rgb.height + 3));
    QTest::newRow("empty IDAT chunks")
        << header + chunk("IDAT", {}) + splitImageData(stream, 40) + chunk("IDAT", {}) + end;
    QTest::newRow("one-byte IDAT chunks") << header + splitImageData(stream, 1) + end;
    QTest::newRow("bytes after IEND") << whole + "trailing bytes";
    // chopped(4) drops IEND's whole CRC; chopped(1) leaves three of its four bytes.
    QTest::newRow("IEND's CRC cut off") << whole.chopped(4);
    QTest::newRow("IEND's CRC cut short") << whole.chopped(1);
    QTest::newRow("ancillary chunk with a bad CRC") << withBadCrc(png(rgb, stream, text), "tEXt");
    // The lowercase first letter marks the chunk as ancillary, so a decoder may skip it.
    QTest::newRow("unknown ancillary chunk") << png(rgb, stream, chunk("zzZz", "data"));
    QTest::newRow("later IDAT after another chunk")
        << header + chunk("IDAT", stream) + text + chunk("IDAT", "not deflate") + end;
}

// Odd PLTE and tRNS chunks Qt's reader still decodes.
void addOddPaletteRows() {
    const Layout rgb = rgbLayout();
    // 9 x 4 8-bit palette picture with 10 entries; the rows below vary its PLTE and tRNS.
    const Layout palette = paletteLayout(8, 10);
    const QByteArray stream = imageData(palette);
    const QByteArray plte = paletteChunks(palette);
    const QByteArray alphas = chunk("tRNS", transparencyFor(palette));
    const QByteArray key = chunk("tRNS", transparencyFor(rgb));
    // PLTE has 3 entries, fewer than the layout's 10.
    QTest::newRow("index beyond PLTE") << png(palette, stream, chunk("PLTE", paletteData(3)));
    QTest::newRow("PLTE longer than the depth indexes")
        << png(paletteLayout(2, 4), imageData(paletteLayout(2, 4)), chunk("PLTE", paletteData(9)));
    QTest::newRow("tRNS with a bad CRC") << withBadCrc(png(palette, stream, plte + alphas), "tRNS");
    QTest::newRow("tRNS longer than PLTE")
        << png(palette, stream, plte + chunk("tRNS", QByteArray(11, 'x')));
    QTest::newRow("tRNS before PLTE") << png(palette, stream, alphas + plte);
    QTest::newRow("tRNS after IDAT") << signature() + chunk("IHDR", headerData(palette)) + plte +
                                            chunk("IDAT", stream) + alphas + chunk("IEND", {});
    QTest::newRow("second tRNS") << png(palette, stream, plte + alphas + chunk("tRNS", "\x10\x20"));
    QTest::newRow("tRNS of the wrong length")
        << png(rgb, imageData(rgb), chunk("tRNS", "\x01\x02"));
    QTest::newRow("odd-sized suggested PLTE")
        << png(rgb, imageData(rgb), chunk("PLTE", "abcd") + key);
    QTest::newRow("PLTE in a grey picture")
        << png({7, 5, Grey, 8}, imageData({7, 5, Grey, 8}), chunk("PLTE", "abcd"));
    QTest::newRow("grey key beyond the bit depth")
        << png({7, 5, Grey, 4}, imageData({7, 5, Grey, 4}), chunk("tRNS", "\x01\x03"));
}

} // namespace

class TestPngReader : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot fills the rows for the slot of the same name without it.
    void decodesLikeQt_data();
    void decodesLikeQt();
    void oddFilesDecodeLikeQt_data();
    void oddFilesDecodeLikeQt();
    void indexBeyondOneBitPaletteTakesEntryZero();
    void damageAfterTheLastRowKeepsThePicture_data();
    void damageAfterTheLastRowKeepsThePicture();
    void budgetCountsTheWorkingFormat_data();
    void budgetCountsTheWorkingFormat();
};

void TestPngReader::decodesLikeQt_data() {
    addColumns();
    // Filters 0 to 4 each on every row, then kEachFilter.
    const QList<int> filters{0, 1, 2, 3, 4, kEachFilter};
    // Width 33 leaves unused bits in the last byte of each row at depths below 8.
    addLayoutRows({{1, 1}, {7, 5}, {33, 1}, {33, 4}}, filters, false);
    // Interlaced pictures use kEachFilter only; at 1 x 1, six of the seven Adam7 passes are empty,
    // while 33 x 9 fills all of them.
    addLayoutRows({{1, 1}, {7, 5}, {33, 9}}, {kEachFilter}, true);
}

void TestPngReader::decodesLikeQt() {
    QFETCH(QByteArray, png);
    QFETCH(QImage, expected);
    QFETCH(int, format);
    QFETCH(QList<QRgb>, palette);
    const Picture picture = readPng(png, kBudget);
    QCOMPARE(int(picture.pixels.format()), format);
    // A Mono image must carry a two-entry colour table to map its bits to colours.
    if (format == QImage::Format_Mono)
        QCOMPARE(picture.pixels.colorCount(), 2);
    QCOMPARE(picture.palette, palette);
    const QString difference = firstDifference(argbPixels(picture.pixels), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Damaged or unusual files that Qt's reader still decodes: they decode the same way.
void TestPngReader::oddFilesDecodeLikeQt_data() {
    QTest::addColumn<QByteArray>("png");
    addOddLayoutRows();
    addOddPaletteRows();
}

void TestPngReader::oddFilesDecodeLikeQt() {
    QFETCH(QByteArray, png);
    const QImage expected = argbPixels(QImage::fromData(png, "png"));
    // A null reading would make the comparison meaningless, since two null images have the same
    // size and no pixels.
    QVERIFY(!expected.isNull());
    const QString difference = firstDifference(argbPixels(readPng(png, kBudget).pixels), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Qt's one-bit reading gives an index beyond a one-entry PLTE transparent black; lumvex gives it
// entry 0, as Qt does at every other depth.
void TestPngReader::indexBeyondOneBitPaletteTakesEntryZero() {
    // One-bit two-entry layout with a one-entry PLTE, so index 1 is beyond PLTE.
    const Layout layout = paletteLayout(1, 2);
    const QByteArray file = png(layout, imageData(layout), chunk("PLTE", paletteData(1)));
    const Picture picture = readPng(file, kBudget);
    // Expected as RGB32, not Mono, and every pixel with entry 0's colour, whatever its index.
    QCOMPARE(picture.pixels.format(), QImage::Format_RGB32);
    QCOMPARE(picture.palette, QList<QRgb>{qRgb(0, 255, 0)});
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            QCOMPARE(picture.pixels.pixel(x, y), qRgb(0, 255, 0));
}

// Once every row has been read, the rest of the zlib stream is not: damage there keeps the
// picture, as libpng and Qt's reader do. Damage the rows need is refused. Small pictures are
// inflated in one call, larger ones over several batches of rows.
void TestPngReader::damageAfterTheLastRowKeepsThePicture_data() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QImage>("intact");
    QTest::addColumn<bool>("shown");
    // 9 x 6 and 400 x 300 8-bit RGB.
    for (const Layout& layout : {Layout{9, 6, Rgb, 8}, Layout{400, 300, Rgb, 8}}) {
        const QByteArray stream = imageData(layout);
        QByteArray wrongAdler = stream;
        // Flips the lowest bit of the stream's last byte, which belongs to the Adler-32 checksum.
        wrongAdler.back() = char(wrongAdler.back() ^ 1);
        const QByteArray rows = rowData(layout, kEachFilter, layout.height);
        // A row is rows.size() / height bytes, its filter byte included: 28 for 9 x 6 RGB, so 140
        // of 168 bytes remain.
        const QByteArray allButLastRow = rows.chopped(rows.size() / layout.height);
        const QImage intact = argbPixels(QImage::fromData(png(layout, stream), "png"));
        const QByteArray size =
            QByteArray::number(layout.width) + "x" + QByteArray::number(layout.height) + ": ";
        QTest::newRow(size + "wrong Adler-32") << png(layout, wrongAdler) << intact << true;
        QTest::newRow(size + "Adler-32 missing")
            << png(layout, stream.chopped(4)) << intact << true;
        QTest::newRow(size + "bad deflate data after the rows")
            << png(layout, zlibBrokenAfter(rows)) << intact << true;
        // The last row's data is damaged, so readPng must throw UnreadablePicture.
        QTest::newRow(size + "bad deflate data inside the rows")
            << png(layout, zlibBrokenAfter(allButLastRow)) << intact << false;
    }
}

void TestPngReader::damageAfterTheLastRowKeepsThePicture() {
    QFETCH(QByteArray, png);
    QFETCH(QImage, intact);
    QFETCH(bool, shown);
    // A successful read fails the row when shown is false; UnreadablePicture fails it when shown
    // is true; any other exception fails the test.
    try {
        const Picture picture = readPng(png, kBudget);
        QVERIFY2(shown, "a picture whose rows are damaged was shown");
        const QString difference = firstDifference(argbPixels(picture.pixels), intact);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    } catch (const UnreadablePicture&) {
        QVERIFY2(!shown, "a picture whose rows are all intact was refused");
    }
}

void TestPngReader::budgetCountsTheWorkingFormat_data() {
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("bitDepth");
    QTest::addColumn<bool>("fits");
    // 2000 x 2000: 16 MB as 32-bit pixels, 0.5 MB at one bit each, against a budget of 8 MB.
    QTest::newRow("two-colour fits") << int(Grey) << 1 << true;
    QTest::newRow("grey takes 32 bits a pixel") << int(Grey) << 8 << false;
    QTest::newRow("rgb too large") << int(Rgb) << 8 << false;
}

void TestPngReader::budgetCountsTheWorkingFormat() {
    QFETCH(int, colourType);
    QFETCH(int, bitDepth);
    QFETCH(bool, fits);
    const Layout layout{2000, 2000, colourType, bitDepth};
    // Filter 0 on every row.
    const QByteArray file = png(layout, imageData(layout, 0));
    // 8 << 20 = 8388608 bytes: 16000000 bytes of 32-bit pixels is over it, 500000 bytes of 1-bit
    // pixels is under it.
    constexpr std::uint64_t budget = std::uint64_t(8) << 20;
    if (fits)
        QCOMPARE(readPng(file, budget).pixels.size(), QSize(2000, 2000));
    else
        QVERIFY_THROWS_EXCEPTION(PictureTooLarge, readPng(file, budget));
}

// Runs without a QApplication; QImage needs none here.
QTEST_APPLESS_MAIN(TestPngReader)
#include "tst_png_reader.moc"
