/*
 * Checks that writePng picks the PNG colour type and bit depth that suit each picture, and that
 * what it writes reads back unchanged through both readPng and Qt's own PNG reader. It also checks
 * that rows written in bands, possibly on several threads, join into one valid stream spread over
 * more than one IDAT chunk, and that the bytes do not depend on the thread count. The helpers in
 * the anonymous namespace build patterned pictures and read header fields and chunk counts
 * straight out of the written bytes. Each `_data` slot feeds rows that its test slot takes with
 * QFETCH.
 */
#include "picture/picture_errors.h"
#include "picture/qt_png.h"

#include <QTest>
#include <QtEndian>

namespace {

// 2^30, passed as readPng's second argument in every read-back below.
constexpr std::uint64_t kBudget = std::uint64_t(1) << 30;

// Colours that change along both axes, so filters and bands have something to carry.
QImage pattern(QImage::Format format, int width, int height, int alphaStep = 0) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba(x * 37 + y, y * 59, (x ^ y) * 13, 255 - (x + y) * alphaStep));
    return image;
}

QImage twoColour(QRgb first, QRgb second, int width = 13, int height = 5) {
    QImage mono(width, height, QImage::Format_Mono);
    mono.setColorTable({first, second});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mono.setPixel(x, y, (x * y + x) % 3 == 0);
    return mono;
}

// Pixels of every colour of the palette, and of `extra` colours it lacks.
QImage onPalette(const QList<QRgb>& palette, QImage::Format format, int extra) {
    QImage image(30, 10, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Picks cycle through palette.size() + extra values over the 300 pixels, so every pick
            // occurs at least whenever that sum is at most 300. With 5 entries and 6 extra, the
            // modulus is 11, and pixel (7, 0) gets pick 7.
            const int pick = (y * image.width() + x) % (palette.size() + extra);
            // Picks past the palette become qRgb(pick, 0, 255 - pick). Because pick is at least 1,
            // these are never grey, so they are always colours the grey palette lacks.
            image.setPixel(x, y, pick < palette.size() ? palette[pick] : qRgb(pick, 0, 255 - pick));
        }
    return image;
}

QList<QRgb> greys(int count, int alpha = 255) {
    QList<QRgb> entries;
    for (int i = 0; i < count; ++i)
        entries.append(qRgba(i, i, i, alpha));
    return entries;
}

int colourTypeOf(const QByteArray& png) {
    // Offset 25 is the colour type: 8 signature bytes, a 4-byte length and "IHDR", then width and
    // height at 16 to 23 and bit depth at 24. PNG requires IHDR to come first.
    return uchar(png[25]);
}

int bitDepthOf(const QByteArray& png) {
    return uchar(png[24]);
}

// Walks the chunks from just past the signature. Each chunk takes 12 bytes plus its data length
// (length, type, CRC), so a 13-byte IHDR moves `at` from 8 to 33. The loop stops once fewer than 8
// bytes remain for a length and a type.
int idatCount(const QByteArray& png) {
    int count = 0;
    for (qsizetype at = 8; at + 8 <= png.size();
         at += 12 + qFromBigEndian<quint32>(png.constData() + at))
        count += png.mid(at + 4, 4) == "IDAT";
    return count;
}

QImage argbPixels(const QImage& image) {
    // Converting both sides to ARGB32 compares colours even where the formats differ.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPngWriter : public QObject {
    Q_OBJECT
private slots:
    void roundTrips_data();
    void roundTrips();
    void bandsJoinIntoOneStream_data();
    void bandsJoinIntoOneStream();
    void sameBytesWhateverTheThreads();
    void otherFormatsGoOutAsTheNearestWorkingOne_data();
    void otherFormatsGoOutAsTheNearestWorkingOne();
};

void TestPngWriter::roundTrips_data() {
    QTest::addColumn<QImage>("pixels");
    QTest::addColumn<QList<QRgb>>("palette");
    // The expected PNG colour type: 0 for grey, 2 for RGB, 3 for palette, 6 for RGBA.
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("bitDepth");
    const QList<QRgb> opaque = greys(5);
    QList<QRgb> translucent = greys(5, 200);
    translucent[1] = qRgba(9, 9, 9, 0);
    QTest::newRow("rgb") << pattern(QImage::Format_RGB32, 33, 7) << QList<QRgb>() << 2 << 8;
    QTest::newRow("rgb 1x1") << pattern(QImage::Format_RGB32, 1, 1) << QList<QRgb>() << 2 << 8;
    QTest::newRow("argb, alpha 0 to 255")
        << pattern(QImage::Format_ARGB32, 16, 16, 8) << QList<QRgb>() << 6 << 8;
    // With black at index 0 and white at index 1, the picture fits 1-bit grey. Reversed, or with
    // alpha, it needs a 1-bit palette instead.
    QTest::newRow("two-colour black and white")
        << twoColour(0xFF000000, 0xFFFFFFFF) << QList<QRgb>() << 0 << 1;
    QTest::newRow("two-colour white and black")
        << twoColour(0xFFFFFFFF, 0xFF000000) << QList<QRgb>() << 3 << 1;
    QTest::newRow("two-colour with alpha")
        << twoColour(qRgba(10, 20, 30, 0), qRgba(200, 0, 0, 99), 33, 2) << QList<QRgb>() << 3 << 1;
    QTest::newRow("palette") << onPalette(opaque, QImage::Format_RGB32, 0) << opaque << 3 << 8;
    QTest::newRow("palette grown")
        << onPalette(opaque, QImage::Format_RGB32, 6) << opaque << 3 << 8;
    QTest::newRow("palette with alpha")
        << onPalette(translucent, QImage::Format_ARGB32, 3) << translucent << 3 << 8;
    // The repeated entries must come back in place, since the comparison below takes the prefix of
    // the returned palette.
    QTest::newRow("palette with a repeated entry")
        << onPalette(greys(3) + greys(3), QImage::Format_RGB32, 0) << greys(3) + greys(3) << 3 << 8;
    QTest::newRow("palette of 256 entries")
        << onPalette(greys(256), QImage::Format_RGB32, 0) << greys(256) << 3 << 8;
    // 250 greys and 20 extra colours make 270 distinct colours, more than the 256 a palette holds,
    // so the writer falls back to RGB, or to RGBA when alpha is 7.
    QTest::newRow("palette overflows 256")
        << onPalette(greys(250), QImage::Format_RGB32, 20) << greys(250) << 2 << 8;
    QTest::newRow("palette with alpha overflows 256")
        << onPalette(greys(250, 7), QImage::Format_ARGB32, 20) << greys(250, 7) << 6 << 8;
}

// The PNG reads back to the same picture with lumvex's reader and the same pixels with Qt's;
// a palette comes back as the one the picture had, extended at its end.
void TestPngWriter::roundTrips() {
    QFETCH(QImage, pixels);
    QFETCH(QList<QRgb>, palette);
    QFETCH(int, colourType);
    QFETCH(int, bitDepth);
    // The picture is built as {pixels, palette}. An empty palette lets the writer choose on its
    // own.
    const QByteArray png = writePng({pixels, palette});
    QCOMPARE(colourTypeOf(png), colourType);
    QCOMPARE(bitDepthOf(png), bitDepth);
    const Picture back = readPng(png, kBudget);
    QCOMPARE(back.pixels.format(), pixels.format());
    QCOMPARE(argbPixels(back.pixels), argbPixels(pixels));
    // Only 8-bit palette PNGs are checked this way: the returned palette must start with the given
    // one, with new colours after it.
    if (colourType == 3 && bitDepth == 8)
        QCOMPARE(back.palette.mid(0, palette.size()), palette);
    // Reading the bytes with Qt's reader checks that they are standard PNG, not just something
    // readPng accepts.
    QCOMPARE(argbPixels(QImage::fromData(png, "png")), argbPixels(pixels));
}

void TestPngWriter::bandsJoinIntoOneStream_data() {
    QTest::addColumn<QImage>("pixels");
    QTest::addColumn<int>("rowsPerBand");
    QTest::addColumn<int>("threads");
    // 33 rows in bands of 4 make 9 bands, the last holding a single row.
    QTest::newRow("uneven bands") << pattern(QImage::Format_RGB32, 21, 33) << 4 << 3;
    QTest::newRow("one row each") << pattern(QImage::Format_ARGB32, 5, 9, 3) << 1 << 2;
    // 31 rows in bands of 8 make 4 bands, the last holding 7 rows.
    QTest::newRow("two-colour bands") << twoColour(0xFF000000, 0xFFFFFFFF, 70, 31) << 8 << 4;
    // 3000 x 700 RGB: about 6 MiB of rows, more than one band by default.
    QTest::newRow("default bands") << pattern(QImage::Format_RGB32, 3000, 700) << 0 << 0;
}

void TestPngWriter::bandsJoinIntoOneStream() {
    QFETCH(QImage, pixels);
    QFETCH(int, rowsPerBand);
    QFETCH(int, threads);
    // The second argument is {rowsPerBand, threads}.
    const QByteArray png = writePng({pixels, {}}, {rowsPerBand, threads});
    // At least two IDAT chunks must appear, which shows the bands did not collapse into one.
    QVERIFY(idatCount(png) > 1);
    QCOMPARE(argbPixels(QImage::fromData(png, "png")), argbPixels(pixels));
    // This compares QImages directly, so the format must also match, not just the colours.
    QCOMPARE(readPng(png, kBudget).pixels, pixels);
}

void TestPngWriter::sameBytesWhateverTheThreads() {
    const Picture picture{pattern(QImage::Format_ARGB32, 40, 90, 2), {}};
    // 90 rows in bands of 7 make 13 bands, the last holding 6 rows. The single-thread output is
    // the reference.
    const QByteArray alone = writePng(picture, {7, 1});
    QCOMPARE(writePng(picture, {7, 2}), alone);
    QCOMPARE(writePng(picture, {7, 5}), alone);
}

void TestPngWriter::otherFormatsGoOutAsTheNearestWorkingOne_data() {
    QTest::addColumn<QImage>("pixels");
    QTest::addColumn<int>("colourType");
    QTest::newRow("RGB888") << pattern(QImage::Format_RGB888, 9, 4) << 2;
    // Even with alphaStep 0 (all opaque), a premultiplied format is expected to go out as RGBA.
    QTest::newRow("premultiplied") << pattern(QImage::Format_ARGB32_Premultiplied, 9, 4, 0) << 6;
    // Unlike the Format_Mono rows in roundTrips, MonoLSB is expected to come out as RGB.
    QTest::newRow("MonoLSB")
        << twoColour(0xFF000000, 0xFFFFFFFF).convertToFormat(QImage::Format_MonoLSB) << 2;
}

void TestPngWriter::otherFormatsGoOutAsTheNearestWorkingOne() {
    QFETCH(QImage, pixels);
    QFETCH(int, colourType);
    const QByteArray png = writePng({pixels, {}});
    QCOMPARE(colourTypeOf(png), colourType);
    QCOMPARE(argbPixels(QImage::fromData(png, "png")), argbPixels(pixels));
}

// Runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(TestPngWriter)
#include "tst_png_writer.moc"
