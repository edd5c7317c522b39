#pragma once

// Builds PNG files sample by sample with zlib, independently of lumvex's codec and of any
// toolkit, so that its reader can be held against the samples themselves, against Qt's reader
// (png_fixture.h), and on damaged files.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

// The layouts of the pictures built here: a namespace of their own, so that functions taking
// a Layout are found only where they are named, not by argument-dependent lookup in the wrappers
// of png_fixture.h.
namespace png_layout {

enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };
// Gives each row the next of the five filters in turn.
constexpr int kEachFilter = -1;

struct Layout {
    int width = 7;
    int height = 5;
    int colourType = Rgb;
    int bitDepth = 8;
    bool interlaced = false;
    // Palette pictures index this many entries (at most 1 << bitDepth).
    int paletteEntries = 0;
};

} // namespace png_layout

namespace png_samples {

using namespace png_layout;

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;
using Samples = std::vector<std::uint16_t>;

inline int samplesPerPixel(int colourType) {
    static const std::array<int, 7> samples{1, 0, 3, 1, 2, 0, 4};
    return samples[std::size_t(colourType)];
}

inline int maxSample(const Layout& layout) {
    return layout.colourType == Palette ? layout.paletteEntries - 1 : (1 << layout.bitDepth) - 1;
}

// The bytes of several pieces one after the other.
inline Bytes join(std::initializer_list<ByteSpan> pieces) {
    Bytes out;
    for (ByteSpan piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

// A string's characters as bytes, without a terminating zero.
inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline void storeBigEndian16(std::uint16_t value, std::uint8_t* out) {
    out[0] = std::uint8_t(value >> 8);
    out[1] = std::uint8_t(value);
}

inline void storeBigEndian32(std::uint32_t value, std::uint8_t* out) {
    storeBigEndian16(std::uint16_t(value >> 16), out);
    storeBigEndian16(std::uint16_t(value), out + 2);
}

inline std::uint32_t loadBigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | std::uint32_t(bytes[3]);
}

// Deterministic samples over the whole range, `rows` rows of them (more than the height for
// a stream with extra rows): smooth slopes with a little noise, as in photographs, where the
// filters' predictors often tie, and every third row noise across the whole range.
inline Samples samples(const Layout& layout, int rows) {
    Samples values;
    const int perRow = layout.width * samplesPerPixel(layout.colourType);
    const std::uint32_t range = std::uint32_t(maxSample(layout)) + 1;
    const std::uint32_t slope = std::max(1u, range / 50);
    std::uint32_t noise = 12345;
    for (int y = 0; y < rows; ++y) {
        for (int i = 0; i < perRow; ++i) {
            noise = noise * 1103515245u + 12345u;
            const std::uint32_t smooth = std::uint32_t(i * 3 + y * 5) * slope;
            const std::uint32_t jitter = y % 3 == 2 ? noise >> 16 : noise >> 29;
            values.push_back(std::uint16_t((smooth + jitter) % range));
        }
    }
    return values;
}

// Samples packed big-endian, most significant bits first, as PNG stores a row.
inline Bytes packRow(const std::uint16_t* values, int count, int bitDepth) {
    Bytes row(std::size_t(count * bitDepth + 7) / 8, 0);
    for (int i = 0; i < count; ++i) {
        if (bitDepth == 16) {
            storeBigEndian16(values[i], row.data() + 2 * i);
            continue;
        }
        const int bit = i * bitDepth;
        row[std::size_t(bit / 8)] |= std::uint8_t(values[i] << (8 - bitDepth - bit % 8));
    }
    return row;
}

inline int paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int fromLeft = std::abs(estimate - left);
    const int fromUp = std::abs(estimate - up);
    const int fromUpLeft = std::abs(estimate - upLeft);
    if (fromLeft <= fromUp && fromLeft <= fromUpLeft)
        return left;
    return fromUp <= fromUpLeft ? up : upLeft;
}

// Appends the filter type and the row filtered against the row above it.
inline void filterRow(int filter, const Bytes& row, const Bytes& above, std::size_t distance,
                      Bytes& out) {
    out.push_back(std::uint8_t(filter));
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = i >= distance ? row[i - distance] : 0;
        const int up = above[i];
        const int upLeft = i >= distance ? above[i - distance] : 0;
        const int predictions[] = {0, left, up, (left + up) / 2, paeth(left, up, upLeft)};
        out.push_back(std::uint8_t(row[i] - predictions[filter]));
    }
}

// The filtered rows of a (sub)image `width` pixels wide, as many rows as `values` holds.
inline Bytes filteredRows(const Layout& layout, const Samples& values, int width, int filter) {
    const int perRow = width * samplesPerPixel(layout.colourType);
    const int bitsPerPixel = samplesPerPixel(layout.colourType) * layout.bitDepth;
    const std::size_t distance = std::size_t(std::max(1, bitsPerPixel / 8));
    Bytes out;
    Bytes above(std::size_t(perRow * layout.bitDepth + 7) / 8, 0);
    for (int y = 0; perRow > 0 && y < int(values.size()) / perRow; ++y) {
        Bytes row = packRow(values.data() + y * perRow, perRow, layout.bitDepth);
        filterRow(filter == kEachFilter ? y % 5 : filter, row, above, distance, out);
        above = std::move(row);
    }
    return out;
}

// The Adam7 pass (1 to 7) of each pixel in an 8×8 tile, as the PNG standard draws it.
constexpr std::array<std::array<int, 8>, 8> kAdam7Tile{{{1, 6, 4, 6, 2, 6, 4, 6},
                                                        {7, 7, 7, 7, 7, 7, 7, 7},
                                                        {5, 6, 5, 6, 5, 6, 5, 6},
                                                        {7, 7, 7, 7, 7, 7, 7, 7},
                                                        {3, 6, 4, 6, 3, 6, 4, 6},
                                                        {7, 7, 7, 7, 7, 7, 7, 7},
                                                        {5, 6, 5, 6, 5, 6, 5, 6},
                                                        {7, 7, 7, 7, 7, 7, 7, 7}}};

// The samples of one Adam7 pass, and how many pixels wide it is.
inline Samples passSamples(const Layout& layout, const Samples& values, int pass, int& width) {
    const std::size_t channels = std::size_t(samplesPerPixel(layout.colourType));
    Samples pixels;
    width = 0;
    for (int y = 0; y < layout.height; ++y) {
        int inRow = 0;
        for (int x = 0; x < layout.width; ++x) {
            if (kAdam7Tile[std::size_t(y % 8)][std::size_t(x % 8)] != pass)
                continue;
            const auto first = values.begin() + std::ptrdiff_t((y * layout.width + x) * channels);
            pixels.insert(pixels.end(), first, first + std::ptrdiff_t(channels));
            ++inRow;
        }
        width = std::max(width, inRow);
    }
    return pixels;
}

inline Bytes interlacedRows(const Layout& layout, const Samples& values, int filter) {
    Bytes out;
    for (int pass = 1; pass <= 7; ++pass) {
        int width = 0;
        const Samples pixels = passSamples(layout, values, pass, width);
        if (width > 0) {
            const Bytes rows = filteredRows(layout, pixels, width, filter);
            out.insert(out.end(), rows.begin(), rows.end());
        }
    }
    return out;
}

inline Bytes zlib(ByteSpan data) {
    uLongf length = compressBound(uLong(data.size()));
    Bytes out(length);
    compress2(out.data(), &length, data.data(), uLong(data.size()), 6);
    out.resize(length);
    return out;
}

// A picture's filtered rows before compression: `rows` rows of samples (the height unless
// testing streams with too few or too many).
inline Bytes rowData(const Layout& layout, int filter, int rows) {
    const Samples values = samples(layout, rows);
    return layout.interlaced ? interlacedRows(layout, values, filter)
                             : filteredRows(layout, values, layout.width, filter);
}

// The zlib stream of a picture's rows.
inline Bytes imageData(const Layout& layout, int filter, int rows) {
    return zlib(rowData(layout, filter, rows));
}

inline Bytes imageData(const Layout& layout, int filter = kEachFilter) {
    return imageData(layout, filter, layout.height);
}

// A zlib stream that breaks right after `data`: its deflate data is flushed but not ended, and
// a final block of the reserved type 3, which no inflater accepts, follows it.
inline Bytes zlibBrokenAfter(ByteSpan data) {
    z_stream stream{};
    deflateInit(&stream, 6);
    Bytes out(deflateBound(&stream, uLong(data.size())) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_SYNC_FLUSH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return join({out, Bytes{0x07, 0, 0, 0, 1}}); // BFINAL 1, BTYPE 3; then some Adler-32
}

inline std::uint32_t crc32Of(ByteSpan bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline Bytes chunk(const char* type, ByteSpan data) {
    Bytes out(12 + data.size());
    storeBigEndian32(std::uint32_t(data.size()), out.data());
    std::memcpy(out.data() + 4, type, 4);
    std::copy(data.begin(), data.end(), out.begin() + 8);
    const std::uint32_t crc = crc32Of(ByteSpan(out).subspan(4, 4 + data.size()));
    storeBigEndian32(crc, out.data() + 8 + data.size());
    return out;
}

inline Bytes headerData(const Layout& layout) {
    Bytes data(13, 0);
    storeBigEndian32(std::uint32_t(layout.width), data.data());
    storeBigEndian32(std::uint32_t(layout.height), data.data() + 4);
    data[8] = std::uint8_t(layout.bitDepth);
    data[9] = std::uint8_t(layout.colourType);
    data[12] = layout.interlaced ? 1 : 0;
    return data;
}

inline Bytes signature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

// PLTE data for `entries` distinct colours.
inline Bytes paletteData(int entries) {
    Bytes data(3 * std::size_t(entries));
    for (std::size_t i = 0; i < data.size() / 3; ++i) {
        data[3 * i] = std::uint8_t(i * 37);
        data[3 * i + 1] = std::uint8_t(255 - i * 11);
        data[3 * i + 2] = std::uint8_t(i * 101 % 256);
    }
    return data;
}

// A whole PNG: signature, IHDR, `beforeImageData` (PLTE, tRNS, ... as whole chunks), one IDAT
// with `zlibStream`, IEND.
inline Bytes png(const Layout& layout, ByteSpan zlibStream, ByteSpan beforeImageData = {}) {
    return join({signature(), chunk("IHDR", headerData(layout)), beforeImageData,
                 chunk("IDAT", zlibStream), chunk("IEND", {})});
}

// The chunks a palette picture needs before its image data.
inline Bytes paletteChunks(const Layout& layout) {
    return chunk("PLTE", paletteData(layout.paletteEntries));
}

// tRNS data for the layout: alpha for the first few palette entries, or the first pixel's
// samples as the colour key.
inline Bytes transparencyData(const Layout& layout) {
    Bytes data;
    if (layout.colourType == Palette) {
        for (int i = 0; i < std::min(layout.paletteEntries, 7); ++i)
            data.push_back(std::uint8_t(i * 71 % 256));
        return data;
    }
    const Samples first = samples(layout, 1);
    data.resize(2 * std::size_t(samplesPerPixel(layout.colourType)));
    for (std::size_t i = 0; i < data.size() / 2; ++i)
        storeBigEndian16(first[i], &data[2 * i]);
    return data;
}

// Where the first chunk of `type` starts (its length field), or the PNG's size.
inline std::size_t chunkOffset(ByteSpan png, const char* type) {
    for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + loadBigEndian32(&png[at]))
        if (std::memcmp(&png[at + 4], type, 4) == 0)
            return at;
    return png.size();
}

// `png` with the CRC of its first chunk of `type` broken.
inline Bytes withBadCrc(Bytes png, const char* type) {
    const std::size_t at = chunkOffset(png, type);
    png[at + 8 + loadBigEndian32(&png[at])] ^= 0x55;
    return png;
}

// The same zlib stream cut into IDAT chunks of `piece` bytes each.
inline Bytes splitImageData(ByteSpan zlibStream, std::size_t piece) {
    Bytes chunks;
    for (std::size_t at = 0; at < zlibStream.size(); at += piece) {
        const Bytes one =
            chunk("IDAT", zlibStream.subspan(at, std::min(piece, zlibStream.size() - at)));
        chunks.insert(chunks.end(), one.begin(), one.end());
    }
    return chunks;
}

} // namespace png_samples
