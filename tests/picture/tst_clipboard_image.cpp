/*
 * Tests the clipboard path: choosing which offered MIME type to read, decoding the chosen bytes
 * into a Picture in a few working pixel formats with a palette kept where the source had one, and
 * encoding a Picture back to PNG so that two-colour and palette pictures survive a paste and copy.
 * Bad input must throw UnreadablePicture, and input whose decoding would need more than the budget
 * must throw PictureTooLarge. The broken-PNG rows come from two static helpers that
 * badDataFails_data calls, built with png_fixture. Budget rows check what decoding counts against
 * its third argument.
 */
#include "picture/clipboard_image.h"
#include "picture/picture_errors.h"
#include "tests/picture/png/png_fixture.h"
#include "tests/support/image_bytes.h"

#include <QTest>

namespace {

// Room for a 32768x32768 RGB32 picture.
constexpr std::uint64_t kBudget = std::uint64_t(4) << 30;

QImage sample(QImage::Format format, int width = 7, int height = 5) {
    // The gradient is drawn once in ARGB32 and then converted, so every format carries the same
    // picture. At the default 7 × 5 size, no channel goes past 200.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 50, (x + y) * 10, 255));
    return image.convertToFormat(format);
}

QImage twoColour() {
    QImage mono(9, 4, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Every pixel gets index 0 (black) except the one at (3, 1), which is white.
    mono.fill(0);
    mono.setPixel(3, 1, 1);
    return mono;
}

QImage paletted() {
    QImage indexed(6, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(0, 255, 0)});
    // Every pixel is index 1 except (0, 0), which is index 2. Entry 0 is never used, yet tests
    // below expect all three entries back.
    indexed.fill(1);
    indexed.setPixel(0, 0, 2);
    return indexed;
}

} // namespace

class TestClipboardImage : public QObject {
    Q_OBJECT
private:
    static void addBrokenChunkRows();
    static void addBrokenStreamRows();
private slots:
    void choosesMostFaithfulOfferedFormat_data();
    void choosesMostFaithfulOfferedFormat();
    void decodesIntoWorkingFormats_data();
    void decodesIntoWorkingFormats();
    void alphaIsKept_data();
    void alphaIsKept();
    void badDataFails_data();
    void badDataFails();
    void copyKeepsTwoColourAndPalette_data();
    void copyKeepsTwoColourAndPalette();
    void paletteGrowsForNewColours();
    void budgetCountsWhatDecodingHolds_data();
    void budgetCountsWhatDecodingHolds();
};

void TestClipboardImage::choosesMostFaithfulOfferedFormat_data() {
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("text only") << QStringList{"text/plain", "UTF8_STRING"} << "";
    // An empty string means no offered type can be read.
    QTest::newRow("nothing") << QStringList{} << "";
    // PNG wins over JPEG whichever order they are offered in.
    QTest::newRow("png over jpeg") << QStringList{"image/jpeg", "image/png"} << "image/png";
    QTest::newRow("bmp over jpeg") << QStringList{"image/jpeg", "image/bmp"} << "image/bmp";
    QTest::newRow("only unreadable images") << QStringList{"image/webp", "image/avif"} << "";
}

void TestClipboardImage::choosesMostFaithfulOfferedFormat() {
    QFETCH(QStringList, offered);
    QFETCH(QString, chosen);
    QCOMPARE(chooseImageFormat(offered), chosen);
}

void TestClipboardImage::decodesIntoWorkingFormats_data() {
    QTest::addColumn<QImage>("source");
    QTest::addColumn<QString>("mime");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("paletteSize");
    QTest::newRow("rgb png") << sample(QImage::Format_RGB32) << "image/png"
                             << int(QImage::Format_RGB32) << 0;
    QTest::newRow("rgb bmp") << sample(QImage::Format_RGB32) << "image/bmp"
                             << int(QImage::Format_RGB32) << 0;
    // 16-bit channels are narrowed to RGB32, and grey is widened to it as well.
    QTest::newRow("16-bit channels")
        << sample(QImage::Format_RGBX64) << "image/png" << int(QImage::Format_RGB32) << 0;
    QTest::newRow("grey") << sample(QImage::Format_Grayscale8) << "image/png"
                          << int(QImage::Format_RGB32) << 0;
    // Palette pixels come out as RGB32, with the 3-entry table carried separately in
    // Picture.palette.
    QTest::newRow("palette keeps its table")
        << paletted() << "image/png" << int(QImage::Format_RGB32) << 3;
    QTest::newRow("two-colour stays two-colour")
        << twoColour() << "image/png" << int(QImage::Format_Mono) << 0;
    QTest::newRow("two-colour bmp") << twoColour() << "image/bmp" << int(QImage::Format_Mono) << 0;
}

void TestClipboardImage::decodesIntoWorkingFormats() {
    QFETCH(QImage, source);
    QFETCH(QString, mime);
    QFETCH(int, format);
    QFETCH(int, paletteSize);
    const QByteArray bytes = encoded(source, mime == "image/bmp" ? "bmp" : "png");
    const Picture bitmap = decodeClipboardImage(bytes, mime, kBudget);
    QCOMPARE(int(bitmap.pixels.format()), format);
    QCOMPARE(bitmap.pixels.size(), source.size());
    QCOMPARE(bitmap.palette.size(), paletteSize);
    // The expected pixels come from Qt decoding the same bytes, so lossy steps such as 16-bit
    // narrowing are judged against Qt's result rather than against the source.
    const QImage expected = QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bitmap.pixels.convertToFormat(QImage::Format_RGB32), expected);
}

void TestClipboardImage::alphaIsKept_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QList<QRgb>>("row");
    // The second colour has alpha 0 but non-zero channels. A premultiplied result would turn it
    // into 0, 0, 0, 0 and fail.
    const QList<QRgb> translucent{qRgba(255, 0, 0, 128), qRgba(10, 20, 30, 0), qRgba(1, 2, 3, 255)};
    QImage image(3, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 0, translucent[x]);
    QTest::newRow("png") << encoded(image) << "image/png" << translucent;
    // 2 x 1: red, then the transparent colour.
    const QByteArray gif = QByteArray::fromHex("47494638396102000100f00000ff000000000021f904010000"
                                               "01002c0000000002000100000202440a003b");
    QTest::newRow("gif") << gif << "image/gif" << QList<QRgb>{qRgb(255, 0, 0), qRgba(0, 0, 0, 0)};
}

// Colour channels stay as stored, not premultiplied, even where alpha is 0.
void TestClipboardImage::alphaIsKept() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mime);
    QFETCH(QList<QRgb>, row);
    const Picture bitmap = decodeClipboardImage(bytes, mime, kBudget);
    QCOMPARE(bitmap.pixels.format(), QImage::Format_ARGB32);
    for (int x = 0; x < row.size(); ++x)
        QCOMPARE(bitmap.pixels.pixel(x, 0), row[x]);
}

void TestClipboardImage::badDataFails_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mime");
    QTest::addColumn<bool>("tooLarge");
    const bool invalid = false;
    const bool tooLarge = true;
    // 64 × 64 is large enough that cutting the file in half ends inside the pixel data.
    const QByteArray png = encoded(sample(QImage::Format_RGB32, 64, 64));
    QTest::newRow("garbage") << QByteArray("not an image at all") << "image/png" << invalid;
    QTest::newRow("truncated png") << png.left(png.size() / 2) << "image/png" << invalid;
    QTest::newRow("header only") << png.left(40) << "image/png" << invalid;
    // The MIME type picks the decoder: PNG bytes offered as BMP are refused, not sniffed.
    QTest::newRow("png served as bmp") << png << "image/bmp" << invalid;
    // Even at 4 bytes a pixel, 40000 × 30000 needs 4.8e9 bytes, which is more than the 4 << 30
    // (4294967296) budget. That makes these rows too large rather than unreadable.
    QTest::newRow("png declares 100000x100000")
        << pngHeaderDeclaring(100000, 100000) << "image/png" << tooLarge;
    QTest::newRow("png declares 40000x30000")
        << pngHeaderDeclaring(40000, 30000) << "image/png" << tooLarge;
    // This fits the budget, so the missing pixel data is reported as unreadable.
    QTest::newRow("png declares 64x64, no pixels")
        << pngHeaderDeclaring(64, 64) << "image/png" << invalid;
    QTest::newRow("bmp beyond its reader's limit")
        << bmpHeaderDeclaring(100000, 100000) << "image/bmp" << invalid;
    QTest::newRow("declares zero width") << bmpHeaderDeclaring(0, 10) << "image/bmp" << invalid;
    QTest::newRow("declared but no pixels") << bmpHeaderDeclaring(64, 64) << "image/bmp" << invalid;
    addBrokenChunkRows();
    addBrokenStreamRows();
}

// PNGs whose chunks are broken: Qt's reader refuses them too.
void TestClipboardImage::addBrokenChunkRows() {
    using namespace png_fixture;
    // Every PNG built here shares this 9 × 6, 8-bit RGB layout and its stream.
    const Layout layout{9, 6, Rgb, 8};
    const QByteArray stream = imageData(layout);
    const QByteArray whole = png(layout, stream);
    const QByteArray end = chunk("IEND", {});
    const Layout indexed{9, 6, Palette, 8, false, 4};
    QByteArray wrongDepth = headerData(layout);
    // Byte 8 of the IHDR data is the bit depth, after the 4-byte width and the 4-byte height. 3 is
    // not one of the depths PNG allows.
    wrongDepth[8] = 3;
    const bool invalid = false;
    QTest::newRow("png IHDR CRC wrong") << withBadCrc(whole, "IHDR") << "image/png" << invalid;
    QTest::newRow("png IDAT CRC wrong") << withBadCrc(whole, "IDAT") << "image/png" << invalid;
    QTest::newRow("png IEND CRC wrong") << withBadCrc(whole, "IEND") << "image/png" << invalid;
    // The palette file needs its own PLTE chunk built first, so that chunk's CRC can be damaged.
    QTest::newRow("png PLTE CRC wrong")
        << withBadCrc(png(indexed, imageData(indexed), paletteChunks(indexed)), "PLTE")
        << "image/png" << invalid;
    QTest::newRow("png without IDAT")
        << signature() + chunk("IHDR", headerData(layout)) + end << "image/png" << invalid;
    // Drops the trailing 12-byte IEND chunk, which has no data.
    QTest::newRow("png without IEND") << whole.chopped(end.size()) << "image/png" << invalid;
    // In PNG, an upper-case first letter of a chunk type marks the chunk as critical. A reader has
    // to refuse a critical chunk it does not know.
    QTest::newRow("png unknown critical chunk")
        << png(layout, stream, chunk("CrIt", "x")) << "image/png" << invalid;
    QTest::newRow("png bit depth 3")
        << signature() + chunk("IHDR", wrongDepth) + chunk("IDAT", stream) + end << "image/png"
        << invalid;
    QTest::newRow("png palette without PLTE")
        << png(indexed, imageData(indexed)) << "image/png" << invalid;
    QTest::newRow("png PLTE of no entries")
        << png(indexed, imageData(indexed), chunk("PLTE", {})) << "image/png" << invalid;
    // A PLTE entry takes 3 bytes, and 4 is not a multiple of 3.
    QTest::newRow("png PLTE not whole entries")
        << png(indexed, imageData(indexed), chunk("PLTE", "abcd")) << "image/png" << invalid;
}

// PNGs whose zlib stream or rows are broken: Qt's reader refuses them too. (Damage after the
// last row keeps the picture: tst_png_reader.)
void TestClipboardImage::addBrokenStreamRows() {
    using namespace png_fixture;
    const Layout layout{9, 6, Rgb, 8};
    const QByteArray stream = imageData(layout);
    QByteArray unknownFilter = filteredRows(layout, samples(layout, layout.height), 9, 0);
    // Byte 0 of the first filtered row is its filter type. PNG defines types 0 to 4, so 5 is
    // unknown.
    unknownFilter[0] = 5;
    // The zlib header 0x78 0x20 sets the preset-dictionary flag (0x20), and 0x7820 = 30752 is a
    // multiple of 31, so the header check itself passes. The 4 bytes that follow are a dictionary
    // id, and then comes the original stream without its own 2-byte header.
    const QByteArray presetDictionary = QByteArray("\x78\x20\0\0\0\1", 6) + stream.mid(2);
    const bool invalid = false;
    QTest::newRow("png cut inside the zlib stream")
        << png(layout, stream.left(stream.size() / 2)) << "image/png" << invalid;
    QTest::newRow("png zlib preset dictionary")
        << png(layout, presetDictionary) << "image/png" << invalid;
    QTest::newRow("png rows missing")
        << png(layout, imageData(layout, 0, layout.height - 1)) << "image/png" << invalid;
    QTest::newRow("png unknown filter type")
        << png(layout, zlib(unknownFilter)) << "image/png" << invalid;
}

void TestClipboardImage::badDataFails() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mime);
    QFETCH(bool, tooLarge);
    // The row's flag picks which of the two exceptions the decode must throw.
    if (tooLarge)
        QVERIFY_THROWS_EXCEPTION(PictureTooLarge, decodeClipboardImage(bytes, mime, kBudget));
    else
        QVERIFY_THROWS_EXCEPTION(UnreadablePicture, decodeClipboardImage(bytes, mime, kBudget));
}

void TestClipboardImage::copyKeepsTwoColourAndPalette_data() {
    QTest::addColumn<QImage>("source");
    QTest::addColumn<int>("depth");
    QTest::newRow("rgb") << sample(QImage::Format_RGB32) << 32;
    QTest::newRow("two-colour") << twoColour() << 1;
    QTest::newRow("palette") << paletted() << 8;
}

void TestClipboardImage::copyKeepsTwoColourAndPalette() {
    QFETCH(QImage, source);
    QFETCH(int, depth);
    // Pastes PNG bytes, then copies the pasted picture back out as PNG and has Qt read the result.
    const Picture pasted = decodeClipboardImage(encoded(source), "image/png", kBudget);
    const QImage copied = QImage::fromData(encodeClipboardImage(pasted), "png");
    QCOMPARE(copied.depth(), depth);
    // For a palette picture, the copied table must match entry for entry, including the unused
    // entry 0.
    if (depth == 8)
        QCOMPARE(copied.colorTable(), source.colorTable());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             source.convertToFormat(QImage::Format_RGB32));
}

void TestClipboardImage::paletteGrowsForNewColours() {
    Picture bitmap = decodeClipboardImage(encoded(paletted()), "image/png", kBudget);
    // The pixel was index 1. Because the working pixels are RGB32, any colour can be written,
    // palette or not.
    bitmap.pixels.setPixel(5, 2, qRgb(1, 2, 3)); // a colour the palette lacks
    const QImage copied = QImage::fromData(encodeClipboardImage(bitmap), "png");
    QCOMPARE(copied.depth(), 8);
    // The three original entries stay first in their own order, and the new colour comes after
    // them.
    QCOMPARE(copied.colorTable().mid(0, 3), paletted().colorTable());
    QCOMPARE(copied.pixel(5, 2), qRgb(1, 2, 3));
}

// Decoding holds the reader's image and the copy converted to the working format: an 8-bit BMP
// (one byte a pixel as read) needs five bytes a pixel in all, a 24-bit one (read as 32 bits, the
// working format already) four.
void TestClipboardImage::budgetCountsWhatDecodingHolds_data() {
    QTest::addColumn<QImage::Format>("source");
    QTest::addColumn<int>("bytesPerPixel");
    QTest::addColumn<bool>("fits");
    QTest::newRow("8-bit, room for 4 bytes a pixel") << QImage::Format_Indexed8 << 4 << false;
    QTest::newRow("8-bit, room for 5 bytes a pixel") << QImage::Format_Indexed8 << 5 << true;
    QTest::newRow("24-bit, room for 4 bytes a pixel") << QImage::Format_RGB888 << 4 << true;
    QTest::newRow("24-bit, room for 3 bytes a pixel") << QImage::Format_RGB888 << 3 << false;
}

void TestClipboardImage::budgetCountsWhatDecodingHolds() {
    QFETCH(QImage::Format, source);
    QFETCH(int, bytesPerPixel);
    QFETCH(bool, fits);
    // 2048 pixels. An 8-bit BMP needs 2048 × 5 = 10240 bytes, so a budget of 4 a pixel (8192)
    // fails and 5 a pixel (10240, exactly the need) fits. A 24-bit BMP needs 2048 × 4 = 8192
    // bytes, so 3 a pixel (6144) fails.
    constexpr int width = 64, height = 32;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(3, 4, qRgb(200, 100, 0));
    const QByteArray bytes = encoded(image.convertToFormat(source), "bmp");
    const std::uint64_t budget = std::uint64_t(bytesPerPixel) * width * height;
    if (fits)
        QCOMPARE(decodeClipboardImage(bytes, "image/bmp", budget).pixels.size(), image.size());
    else
        QVERIFY_THROWS_EXCEPTION(PictureTooLarge, decodeClipboardImage(bytes, "image/bmp", budget));
}

QTEST_APPLESS_MAIN(TestClipboardImage)
#include "tst_clipboard_image.moc"
