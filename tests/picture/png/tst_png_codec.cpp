// The PNG codec on plain memory, with no toolkit: every layout read against the pixels its
// samples stand for, round trips through the writer, and damaged or hostile files. The same
// source runs on Linux and, as a Windows program under Wine, where zlib and Highway's static
// target take the place of ISA-L and run-time dispatch.
#include "picture/picture_errors.h"
#include "picture/png/png_reader.h"
#include "picture/png/png_writer.h"
#include "tests/picture/png/png_samples.h"
#include "tests/shared/check.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace png_samples;

static std::ostream& operator<<(std::ostream& out, RasterFormat format) {
    static const char* const names[] = {"Rgb32", "Argb32", "Mono"};
    return out << names[int(format)];
}

namespace {

constexpr std::uint64_t kBudget = std::uint64_t(64) << 20;
// Bytes past each row of the rasters given to the codec: it must go by Raster::stride.
constexpr std::size_t kRowPadding = 12;
// What a raster holds before the reader fills it, so that pixels it leaves out show.
constexpr std::uint8_t kUnwritten = 0xA5;

// A picture in memory of the test's own, as a QImage or a DIB section holds one: its row
// length follows from its width, whatever RasterShape::stride() says.
struct Picture {
    RasterShape shape;
    std::size_t stride = 0;
    std::vector<std::uint8_t> bits;
    std::vector<Argb> palette;

    Picture() = default;
    explicit Picture(const RasterShape& size);
    Raster raster() { return {shape, bits.data(), std::ptrdiff_t(stride)}; }
    std::uint8_t* row(std::uint32_t y) { return bits.data() + y * stride; }
    const std::uint8_t* row(std::uint32_t y) const { return bits.data() + y * stride; }
    // A pixel's colour; RGB32's top byte is no colour, so opaque.
    Argb pixel(std::uint32_t x, std::uint32_t y) const;
    void setWord(std::uint32_t x, std::uint32_t y, Argb word);
    void setBit(std::uint32_t x, std::uint32_t y, bool set);
};

// Refuses rasters beyond the budget, as a real allocator would fail on them, rather than
// letting the reader write past a small one.
Picture::Picture(const RasterShape& size)
    : shape(size) {
    const std::uint64_t rowBytes = shape.format == RasterFormat::Mono
                                       ? (std::uint64_t(shape.width) + 7) / 8
                                       : std::uint64_t(shape.width) * 4;
    if ((rowBytes + kRowPadding) * shape.height > kBudget)
        throw std::runtime_error("asked for a raster beyond the budget");
    stride = std::size_t(rowBytes + 3) / 4 * 4 + kRowPadding;
    bits.assign(stride * shape.height, kUnwritten);
}

Argb Picture::pixel(std::uint32_t x, std::uint32_t y) const {
    if (shape.format == RasterFormat::Mono)
        return shape.monoColours[row(y)[x / 8] >> (7 - x % 8) & 1];
    Argb word;
    std::memcpy(&word, row(y) + 4 * x, 4);
    return shape.format == RasterFormat::Rgb32 ? word | 0xFF000000u : word;
}

void Picture::setWord(std::uint32_t x, std::uint32_t y, Argb word) {
    std::memcpy(row(y) + 4 * x, &word, 4);
}

void Picture::setBit(std::uint32_t x, std::uint32_t y, bool set) {
    const auto mask = std::uint8_t(0x80 >> (x % 8));
    row(y)[x / 8] = std::uint8_t(set ? row(y)[x / 8] | mask : row(y)[x / 8] & ~mask);
}

std::vector<Argb> pixelsOf(const Picture& picture) {
    std::vector<Argb> pixels;
    for (std::uint32_t y = 0; y < picture.shape.height; ++y)
        for (std::uint32_t x = 0; x < picture.shape.width; ++x)
            pixels.push_back(picture.pixel(x, y));
    return pixels;
}

Picture decode(ByteSpan png) {
    Picture picture;
    std::vector<Argb> palette = readPng(png, kBudget, [&picture](const RasterShape& shape) {
        picture = Picture(shape);
        return picture.raster();
    });
    picture.palette = std::move(palette);
    return picture;
}

// What reading `png` ends in: "picture", or the error's text.
std::string outcomeOf(ByteSpan png, Picture& picture) {
    try {
        picture = decode(png);
        return "picture";
    } catch (const std::exception& error) {
        return error.what();
    }
}

Bytes encode(Picture& picture, const PngWriteOptions& options = {}) {
    Bytes png;
    const ByteAllocator room = [&png](std::size_t size) {
        png.resize(size);
        return png.data();
    };
    writePng(picture.raster(), picture.palette, room, options);
    return png;
}

// ---- What each layout's samples read as

bool isMono(const Layout& layout) {
    return layout.bitDepth == 1 && (layout.colourType == Grey || layout.paletteEntries == 2);
}

bool hasAlpha(int colourType) {
    return colourType == GreyAlpha || colourType == Rgba;
}

RasterFormat formatOf(const Layout& layout, bool transparency) {
    if (isMono(layout))
        return RasterFormat::Mono;
    return hasAlpha(layout.colourType) || transparency ? RasterFormat::Argb32 : RasterFormat::Rgb32;
}

// A sample as 8 bits: 16-bit ones rounded (round(v / 257)), fewer bits spread over 0 to 255.
int eightBit(std::uint16_t sample, int depth) {
    if (depth == 16)
        return int((sample * 255u + 32895u) >> 16);
    return sample * 255 / ((1 << depth) - 1);
}

// PLTE's entries with tRNS's alpha.
std::vector<Argb> paletteOf(const Layout& layout, const Bytes& transparency) {
    const Bytes rgb = paletteData(layout.paletteEntries);
    std::vector<Argb> entries;
    for (std::size_t i = 0; i < rgb.size() / 3; ++i)
        entries.push_back(argb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2],
                               i < transparency.size() ? transparency[i] : 0xFF));
    return entries;
}

// Grey and RGB pixels whose samples all equal tRNS's key are transparent.
bool isKey(const std::uint16_t* pixel, int channels, const Bytes& transparency) {
    if (transparency.empty())
        return false;
    for (int i = 0; i < channels; ++i)
        if (pixel[i] !=
            (transparency[std::size_t(2 * i)] << 8 | transparency[std::size_t(2 * i + 1)]))
            return false;
    return true;
}

Argb expectedPixel(const Layout& layout, const std::uint16_t* pixel, const Bytes& transparency) {
    if (layout.colourType == Palette)
        return paletteOf(layout, transparency)[pixel[0]];
    const int channels = samplesPerPixel(layout.colourType);
    int eight[4]{};
    for (int i = 0; i < channels; ++i)
        eight[i] = eightBit(pixel[i], layout.bitDepth);
    const bool colour = channels >= 3;
    const int alpha = hasAlpha(layout.colourType)            ? eight[channels - 1]
                      : isKey(pixel, channels, transparency) ? 0
                                                             : 0xFF;
    return colour ? argb(eight[0], eight[1], eight[2], alpha)
                  : argb(eight[0], eight[0], eight[0], alpha);
}

std::vector<Argb> expectedPixels(const Layout& layout, const Samples& values,
                                 const Bytes& transparency) {
    const std::size_t channels = std::size_t(samplesPerPixel(layout.colourType));
    std::vector<Argb> pixels;
    for (std::size_t at = 0; at < values.size(); at += channels)
        pixels.push_back(expectedPixel(layout, &values[at], transparency));
    return pixels;
}

// ---- The layouts read

struct LayoutRow {
    std::string name;
    Layout layout;
    bool transparency;
    int filter;
};

std::string sizeOf(const Layout& layout) {
    return std::to_string(layout.width) + "x" + std::to_string(layout.height);
}

std::string layoutName(const Layout& layout) {
    static const char* const colours[] = {"grey", "", "rgb", "palette", "grey+alpha", "", "rgba"};
    return std::string(colours[layout.colourType]) + " " + std::to_string(layout.bitDepth) +
           "-bit " + sizeOf(layout) + (layout.interlaced ? " interlaced" : "");
}

std::string nameOf(const Layout& layout, bool transparency, int filter) {
    static const char* const filters[] = {"none", "sub", "up", "average", "paeth"};
    return layoutName(layout) + (transparency ? " tRNS " : " ") +
           (filter == kEachFilter ? "each filter" : filters[filter]);
}

struct ColourKind {
    int colourType;
    std::vector<int> depths;
};

// Every colour type and depth, with and without tRNS where it applies; widths whose rows end
// in every part of a vector, each filter on its own and all in turn, plain and interlaced.
std::vector<LayoutRow> layoutRows() {
    const ColourKind kinds[] = {{Grey, {1, 2, 4, 8, 16}},
                                {Rgb, {8, 16}},
                                {Palette, {1, 2, 4, 8}},
                                {GreyAlpha, {8, 16}},
                                {Rgba, {8, 16}}};
    const int widths[] = {1, 7, 17, 33, 67};
    const int filters[] = {0, 1, 2, 3, 4, kEachFilter};
    std::vector<LayoutRow> rows;
    const auto add = [&rows](const Layout& layout, bool transparency, int filter) {
        rows.push_back({nameOf(layout, transparency, filter), layout, transparency, filter});
    };
    for (const ColourKind& kind : kinds)
        for (const int depth : kind.depths)
            for (const bool transparency : {false, true}) {
                if (transparency && hasAlpha(kind.colourType))
                    continue;
                const int entries = std::min(1 << depth, 40);
                for (const int width : widths) {
                    for (const int filter : filters)
                        add({width, 6, kind.colourType, depth, false, entries}, transparency,
                            filter);
                    add({width, 9, kind.colourType, depth, true, entries}, transparency,
                        kEachFilter);
                }
            }
    return rows;
}

Bytes fileOf(const LayoutRow& row, const Bytes& transparency) {
    const Bytes plte = row.layout.colourType == Palette ? paletteChunks(row.layout) : Bytes();
    const Bytes trns = row.transparency ? chunk("tRNS", transparency) : Bytes();
    return png(row.layout, imageData(row.layout, row.filter), join({plte, trns}));
}

// ---- Pictures written

// Colours that change along both axes, so filters and bands have something to carry; alpha
// (or, for RGB32, the top byte the writer must ignore) takes every value from 0 to 255 over
// 256 pixels.
Picture pattern(RasterFormat format, std::uint32_t width, std::uint32_t height) {
    Picture picture({width, height, format});
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            picture.setWord(
                x, y,
                argb(int(x * 37 + y), int(y * 59), int((x ^ y) * 13), int((y * width + x) * 23)));
    return picture;
}

Picture twoColour(Argb first, Argb second, std::uint32_t width = 13, std::uint32_t height = 5) {
    Picture picture({width, height, RasterFormat::Mono, {first, second}});
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            picture.setBit(x, y, (x * y + x) % 3 == 0);
    return picture;
}

// Pixels of every colour of the palette, and of `extra` colours it lacks; RGB32's top byte
// holds junk.
Picture onPalette(const std::vector<Argb>& palette, RasterFormat format, std::uint32_t extra) {
    Picture picture({30, 10, format});
    const std::uint32_t colours = std::uint32_t(palette.size()) + extra;
    for (std::uint32_t y = 0; y < 10; ++y)
        for (std::uint32_t x = 0; x < 30; ++x) {
            const std::uint32_t pick = (y * 30 + x) % colours;
            const Argb colour = pick < palette.size() ? palette[pick] : argb(int(pick), 0, 255);
            const Argb junk = format == RasterFormat::Rgb32 ? (x * 41 % 256) << 24 : 0;
            picture.setWord(x, y,
                            format == RasterFormat::Rgb32 ? (colour & 0xFFFFFFu) | junk : colour);
        }
    picture.palette = palette;
    return picture;
}

std::vector<Argb> greys(int count, int alpha = 255) {
    std::vector<Argb> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(argb(i, i, i, alpha));
    return entries;
}

std::vector<Argb> translucentGreys() {
    std::vector<Argb> entries = greys(5, 200);
    entries[1] = argb(9, 9, 9, 0);
    return entries;
}

std::vector<std::string> chunkTypes(ByteSpan png) {
    std::vector<std::string> types;
    for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + loadBigEndian32(&png[at]))
        types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
    return types;
}

// The bytes of the PNG's image data before compression: a filter byte and the samples of
// each row, as its header declares them.
std::size_t filteredSize(ByteSpan png) {
    const std::uint64_t width = loadBigEndian32(&png[16]), height = loadBigEndian32(&png[20]);
    const std::uint64_t bitsPerPixel = std::uint64_t(samplesPerPixel(png[25])) * png[24];
    return std::size_t(height * (1 + (width * bitsPerPixel + 7) / 8));
}

// What zlib itself, which unlike the reader checks the stream to its end and its Adler-32,
// inflates the PNG's image data to: the filtered rows, nothing when zlib refuses it.
Bytes zlibInflated(ByteSpan png) {
    Bytes stream;
    for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + loadBigEndian32(&png[at]))
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            stream.insert(stream.end(), &png[at + 8], &png[at + 8] + loadBigEndian32(&png[at]));
    Bytes rows(filteredSize(png) + 1);
    uLongf length = uLongf(rows.size());
    const int result = uncompress(rows.data(), &length, stream.data(), uLong(stream.size()));
    rows.resize(result == Z_OK ? std::size_t(length) : 0);
    return rows;
}

// The first `count` entries of a palette, or all of a shorter one.
std::vector<Argb> leading(const std::vector<Argb>& palette, std::size_t count) {
    return {palette.begin(), palette.begin() + std::ptrdiff_t(std::min(count, palette.size()))};
}

// Reads `png` back, checking it has the format, the colours and the pixels it was written with.
Picture readBack(const Bytes& png, const Picture& written) {
    CHECK_EQ(zlibInflated(png).size(), filteredSize(png));
    Picture back = decode(png);
    CHECK_EQ(back.shape.format, written.shape.format);
    if (written.shape.format == RasterFormat::Mono)
        CHECK_EQ(back.shape.monoColours, written.shape.monoColours);
    CHECK_EQ(pixelsOf(back), pixelsOf(written));
    return back;
}

// ---- Damaged and hostile files

const std::string kPicture = "picture";
const std::string kUnreadable = UnreadablePicture().what();
const std::string kTooLarge = PictureTooLarge().what();

struct DamageRow {
    std::string name;
    Bytes png;
    // outcomeOf's: the picture of `layout`'s samples, or an error.
    std::string outcome;
    Layout layout;
};

Bytes firstBytes(ByteSpan bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(count));
}

// The picture's file cut short, and its zlib stream short of rows or damaged before or after
// the last of them.
std::vector<DamageRow> damagedStreamRows(const Layout& layout) {
    const Bytes stream = imageData(layout);
    const Bytes whole = png(layout, stream);
    const Bytes rows = rowData(layout, kEachFilter, layout.height);
    const std::size_t rowsButLast = rows.size() - rows.size() / std::size_t(layout.height);
    Bytes wrongAdler = stream;
    wrongAdler.back() ^= 1;
    const std::size_t idatData = chunkOffset(whole, "IDAT") + 8;
    const std::string size = sizeOf(layout) + " ";
    return {
        {size + "cut inside IDAT", firstBytes(whole, idatData + stream.size() / 2), kUnreadable,
         layout},
        {size + "cut before IEND", firstBytes(whole, whole.size() - 12), kUnreadable, layout},
        {size + "zlib stream cut short", png(layout, firstBytes(stream, stream.size() / 2)),
         kUnreadable, layout},
        {size + "rows missing", png(layout, imageData(layout, kEachFilter, layout.height - 1)),
         kUnreadable, layout},
        {size + "bad deflate data inside the rows",
         png(layout, zlibBrokenAfter(firstBytes(rows, rowsButLast))), kUnreadable, layout},
        {size + "bad deflate data after the rows", png(layout, zlibBrokenAfter(rows)), kPicture,
         layout},
        {size + "wrong Adler-32", png(layout, wrongAdler), kPicture, layout},
        {size + "Adler-32 missing", png(layout, firstBytes(stream, stream.size() - 4)), kPicture,
         layout},
    };
}

// A wrong CRC refuses the picture in a critical chunk only.
std::vector<DamageRow> brokenChunkRows() {
    const Layout rgb{9, 6, Rgb, 8};
    const Layout indexed{9, 6, Palette, 8, false, 4};
    const Bytes whole = png(rgb, imageData(rgb));
    const Bytes withText = png(rgb, imageData(rgb), chunk("tEXt", bytesOf("Comment")));
    const Bytes withPalette = png(indexed, imageData(indexed), paletteChunks(indexed));
    return {
        {"IHDR CRC wrong", withBadCrc(whole, "IHDR"), kUnreadable, rgb},
        {"IDAT CRC wrong", withBadCrc(whole, "IDAT"), kUnreadable, rgb},
        {"IEND CRC wrong", withBadCrc(whole, "IEND"), kUnreadable, rgb},
        {"PLTE CRC wrong", withBadCrc(withPalette, "PLTE"), kUnreadable, indexed},
        {"ancillary chunk CRC wrong", withBadCrc(withText, "tEXt"), kPicture, rgb},
    };
}

// Headers declaring more than the budget: a picture's raster; a two-colour one's, at a bit a
// pixel; a raster that fits with the rows the reader inflates it through (32 MiB and twice
// that); rows longer than 32 bits count, of the raster, and of both raster and samples.
std::vector<DamageRow> tooLargeRows() {
    std::vector<DamageRow> rows;
    for (const Layout& huge :
         {Layout{30000, 30000, Rgb, 8}, Layout{30000, 30000, Grey, 1}, Layout{1 << 28, 1, Grey, 1},
          Layout{1 << 27, 1, Rgb, 8}, Layout{1 << 27, 1, Rgba, 16}})
        rows.push_back({"declares " + layoutName(huge), png(huge, {}), kTooLarge, huge});
    return rows;
}

} // namespace

// Each pixel as the samples stand for it, in the format the layout calls for, with the palette
// of an indexed picture.
TEST_CASE("every layout reads as its samples") {
    forEachRow(layoutRows(), [](const LayoutRow& row) {
        const Bytes transparency = row.transparency ? transparencyData(row.layout) : Bytes();
        const Picture picture = decode(fileOf(row, transparency));
        CHECK_EQ(picture.shape.format, formatOf(row.layout, row.transparency));
        const bool indexed = row.layout.colourType == Palette && !isMono(row.layout);
        CHECK_EQ(picture.palette,
                 indexed ? paletteOf(row.layout, transparency) : std::vector<Argb>());
        CHECK_EQ(pixelsOf(picture),
                 expectedPixels(row.layout, samples(row.layout, row.layout.height), transparency));
    });
}

// A tRNS key makes a pixel transparent only where every stored sample equals it: not where
// some do, nor where 16-bit samples round to the same 8 bits; a key beyond the bit depth
// matches nothing.
TEST_CASE("colour keys match whole stored samples") {
    const struct {
        const char* name;
        Layout layout;
        Samples values;
        Bytes key;
        std::vector<int> alphas;
    } rows[] = {
        {"rgb 16-bit",
         {5, 1, Rgb, 16},
         {0x1234, 0x5678, 0x9ABC, 0x1233, 0x5678, 0x9ABC, 0x1234, 0x5679, 0x9ABC, 0x1234, 0x5678,
          0x9ABB, 0x9ABC, 0x5678, 0x1234},
         {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC},
         {0, 255, 255, 255, 255}},
        {"rgb 8-bit",
         {4, 1, Rgb, 8},
         {10, 20, 30, 11, 20, 30, 10, 21, 30, 10, 20, 31},
         {0, 10, 0, 20, 0, 30},
         {0, 255, 255, 255}},
        {"rgb 8-bit, key beyond 8 bits",
         {1, 1, Rgb, 8},
         {10, 20, 30},
         {1, 10, 0, 20, 0, 30},
         {255}},
        {"grey 16-bit", {3, 1, Grey, 16}, {0x1234, 0x1233, 0x3412}, {0x12, 0x34}, {0, 255, 255}},
        {"grey 4-bit", {3, 1, Grey, 4}, {3, 4, 3}, {0, 3}, {0, 255, 0}},
    };
    forEachRow(rows, [](const auto& row) {
        const Bytes rowData = filteredRows(row.layout, row.values, row.layout.width, 0);
        const Picture picture = decode(png(row.layout, zlib(rowData), chunk("tRNS", row.key)));
        CHECK_EQ(picture.shape.format, RasterFormat::Argb32);
        std::vector<Argb> expected = expectedPixels(row.layout, row.values, {});
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = (expected[i] & 0xFFFFFFu) | Argb(row.alphas[i]) << 24;
        CHECK_EQ(pixelsOf(picture), expected);
    });
}

// RGB32 goes out as RGB, ARGB32 as RGBA, two colours as 1-bit grey or palette, and a picture
// with a palette indexed on it while 256 entries suffice; each reads back as it was, the
// palette extended at its end.
TEST_CASE("written pictures read back") {
    const struct {
        const char* name;
        Picture picture;
        int colourType;
        int bitDepth;
    } rows[] = {
        {"rgb", pattern(RasterFormat::Rgb32, 33, 7), Rgb, 8},
        {"rgb 1x1", pattern(RasterFormat::Rgb32, 1, 1), Rgb, 8},
        {"rgb 67 wide", pattern(RasterFormat::Rgb32, 67, 3), Rgb, 8},
        {"argb, alpha 0 to 255", pattern(RasterFormat::Argb32, 16, 16), Rgba, 8},
        {"argb 17 wide", pattern(RasterFormat::Argb32, 17, 20), Rgba, 8},
        {"two-colour black and white", twoColour(0xFF000000, 0xFFFFFFFF), Grey, 1},
        {"two-colour white and black", twoColour(0xFFFFFFFF, 0xFF000000), Palette, 1},
        {"two-colour with alpha", twoColour(argb(10, 20, 30, 0), argb(200, 0, 0, 99), 33, 2),
         Palette, 1},
        {"palette", onPalette(greys(5), RasterFormat::Rgb32, 0), Palette, 8},
        {"palette grown", onPalette(greys(5), RasterFormat::Rgb32, 6), Palette, 8},
        {"palette with alpha", onPalette(translucentGreys(), RasterFormat::Argb32, 3), Palette, 8},
        {"palette of 256 entries", onPalette(greys(256), RasterFormat::Rgb32, 0), Palette, 8},
        {"palette overflows 256", onPalette(greys(250), RasterFormat::Rgb32, 20), Rgb, 8},
        {"palette with alpha overflows 256", onPalette(greys(250, 7), RasterFormat::Argb32, 20),
         Rgba, 8},
    };
    forEachRow(rows, [](const auto& row) {
        Picture picture = row.picture;
        const Bytes png = encode(picture);
        CHECK_EQ(int(png[25]), row.colourType);
        CHECK_EQ(int(png[24]), row.bitDepth);
        CHECK_EQ(Bytes(png.end() - 12, png.end()), chunk("IEND", {}));
        const std::vector<Argb> palette = readBack(png, picture).palette;
        if (row.colourType == Palette && row.bitDepth == 8)
            CHECK_EQ(leading(palette, picture.palette.size()), picture.palette);
        else
            CHECK_EQ(palette, std::vector<Argb>());
    });
}

// One IDAT chunk a band, whatever the threads: the same rows in the stream, the same picture.
// (The compressed bytes may differ: ISA-L's deflate was seen to choose other matches for the
// same input from one process to the next, rarely, on a processor with AVX-512.)
TEST_CASE("bands join into one stream whatever the threads") {
    const struct {
        const char* name;
        Picture picture;
        int rowsPerBand;
    } rows[] = {
        {"uneven bands", pattern(RasterFormat::Rgb32, 21, 33), 4},
        {"one row each", pattern(RasterFormat::Argb32, 5, 9), 1},
        {"two-colour bands", twoColour(0xFF000000, 0xFFFFFFFF, 70, 31), 8},
        {"indexed bands", onPalette(greys(5), RasterFormat::Rgb32, 3), 3},
    };
    forEachRow(rows, [](const auto& row) {
        Picture picture = row.picture;
        const Bytes alone = encode(picture, {row.rowsPerBand, 1});
        const std::vector<std::string> types = chunkTypes(alone);
        const std::uint32_t bands = (picture.shape.height + std::uint32_t(row.rowsPerBand) - 1) /
                                    std::uint32_t(row.rowsPerBand);
        CHECK_EQ(std::size_t(std::count(types.begin(), types.end(), "IDAT")), std::size_t(bands));
        readBack(alone, picture);
        for (int threads = 2; threads <= 4; ++threads) {
            const Bytes shared = encode(picture, {row.rowsPerBand, threads});
            CHECK_EQ(zlibInflated(shared), zlibInflated(alone));
            CHECK_EQ(chunkTypes(shared), types);
        }
    });
}

// Files cut short, with broken CRCs or zlib streams, or declaring more than the budget. Damage
// to the zlib stream after the last row keeps the picture, as with libpng; damage the rows need
// refuses it. A picture too large is refused before its raster is asked for.
TEST_CASE("damaged and hostile files") {
    std::vector<DamageRow> rows = damagedStreamRows({9, 6, Rgb, 8});
    // 400 x 300 takes several batches of rows to inflate; 9 x 6 one.
    for (DamageRow& row : damagedStreamRows({400, 300, Rgb, 8}))
        rows.push_back(std::move(row));
    for (DamageRow& row : brokenChunkRows())
        rows.push_back(std::move(row));
    for (DamageRow& row : tooLargeRows())
        rows.push_back(std::move(row));
    forEachRow(rows, [](const DamageRow& row) {
        Picture picture;
        CHECK_EQ(outcomeOf(row.png, picture), row.outcome);
        if (row.outcome == kPicture)
            CHECK_EQ(pixelsOf(picture),
                     expectedPixels(row.layout, samples(row.layout, row.layout.height), {}));
    });
}
