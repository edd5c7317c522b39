#pragma once

// Builds PNG files sample by sample with zlib, independently of lumvex's codec, so that its
// reader can be held against Qt's on every layout and on damaged files.

#include "tests/support/image_bytes.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace png_fixture {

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

inline int samplesPerPixel(int colourType) {
    static const std::array<int, 7> samples{1, 0, 3, 1, 2, 0, 4};
    return samples[colourType];
}

inline int maxSample(const Layout& layout) {
    return layout.colourType == Palette ? layout.paletteEntries - 1 : (1 << layout.bitDepth) - 1;
}

// Deterministic samples over the whole range, `rows` rows of them (more than the height for
// a stream with extra rows): smooth slopes with a little noise, as in photographs, where the
// filters' predictors often tie, and every third row noise across the whole range.
inline QList<quint16> samples(const Layout& layout, int rows) {
    QList<quint16> values;
    const int perRow = layout.width * samplesPerPixel(layout.colourType);
    const quint32 range = quint32(maxSample(layout)) + 1;
    const quint32 slope = std::max(1u, range / 50);
    quint32 noise = 12345;
    for (int y = 0; y < rows; ++y) {
        for (int i = 0; i < perRow; ++i) {
            noise = noise * 1103515245u + 12345u;
            const quint32 smooth = quint32(i * 3 + y * 5) * slope;
            const quint32 jitter = y % 3 == 2 ? noise >> 16 : noise >> 29;
            values.append(quint16((smooth + jitter) % range));
        }
    }
    return values;
}

// Samples packed big-endian, most significant bits first, as PNG stores a row.
inline QByteArray packRow(const quint16* values, int count, int bitDepth) {
    QByteArray row((count * bitDepth + 7) / 8, '\0');
    for (int i = 0; i < count; ++i) {
        if (bitDepth == 16) {
            qToBigEndian<quint16>(values[i], row.data() + 2 * i);
            continue;
        }
        const int bit = i * bitDepth;
        row[bit / 8] = char(uchar(row[bit / 8]) | values[i] << (8 - bitDepth - bit % 8));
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

inline QByteArray filterRow(int filter, const QByteArray& row, const QByteArray& above,
                            int distance) {
    QByteArray out(1, char(filter));
    for (int i = 0; i < row.size(); ++i) {
        const int left = i >= distance ? uchar(row[i - distance]) : 0;
        const int up = uchar(above[i]);
        const int upLeft = i >= distance ? uchar(above[i - distance]) : 0;
        const int predictions[] = {0, left, up, (left + up) / 2, paeth(left, up, upLeft)};
        out.append(char(uchar(row[i]) - predictions[filter]));
    }
    return out;
}

// The filtered rows of a (sub)image `width` pixels wide, `rows` rows from `values`.
inline QByteArray filteredRows(const Layout& layout, const QList<quint16>& values, int width,
                               int filter) {
    const int perRow = width * samplesPerPixel(layout.colourType);
    const int bitsPerPixel = samplesPerPixel(layout.colourType) * layout.bitDepth;
    const int distance = std::max(1, bitsPerPixel / 8);
    QByteArray out, above((perRow * layout.bitDepth + 7) / 8, '\0');
    for (int y = 0; perRow > 0 && y < values.size() / perRow; ++y) {
        const QByteArray row = packRow(values.constData() + y * perRow, perRow, layout.bitDepth);
        const int rowFilter = filter == kEachFilter ? y % 5 : filter;
        out += filterRow(rowFilter, row, above, distance);
        above = row;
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

inline QByteArray interlacedRows(const Layout& layout, const QList<quint16>& values, int filter) {
    const int channels = samplesPerPixel(layout.colourType);
    QByteArray out;
    for (int pass = 1; pass <= 7; ++pass) {
        QList<quint16> pixels;
        int width = 0;
        for (int y = 0; y < layout.height; ++y) {
            int inRow = 0;
            for (int x = 0; x < layout.width; ++x) {
                if (kAdam7Tile[y % 8][x % 8] != pass)
                    continue;
                pixels.append(values.mid((y * layout.width + x) * channels, channels));
                ++inRow;
            }
            width = std::max(width, inRow);
        }
        if (width > 0)
            out += filteredRows(layout, pixels, width, filter);
    }
    return out;
}

inline QByteArray zlib(const QByteArray& data) {
    uLongf length = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(length), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length,
              reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 6);
    out.resize(qsizetype(length));
    return out;
}

// A picture's filtered rows before compression: `rows` rows of samples (the height unless
// testing streams with too few or too many).
inline QByteArray rowData(const Layout& layout, int filter, int rows) {
    const QList<quint16> values = samples(layout, rows);
    return layout.interlaced ? interlacedRows(layout, values, filter)
                             : filteredRows(layout, values, layout.width, filter);
}

// The zlib stream of a picture's rows.
inline QByteArray imageData(const Layout& layout, int filter, int rows) {
    return zlib(rowData(layout, filter, rows));
}

inline QByteArray imageData(const Layout& layout, int filter = kEachFilter) {
    return imageData(layout, filter, layout.height);
}

// A zlib stream that breaks right after `data`: its deflate data is flushed but not ended, and
// a final block of the reserved type 3, which no inflater accepts, follows it.
inline QByteArray zlibBrokenAfter(const QByteArray& data) {
    z_stream stream{};
    deflateInit(&stream, 6);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_SYNC_FLUSH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out + QByteArray("\x07\0\0\0\1", 5); // BFINAL 1, BTYPE 3; then some Adler-32
}

inline QByteArray chunk(const char* type, const QByteArray& data) {
    return image_bytes_detail::chunk(type, data);
}

inline QByteArray headerData(const Layout& layout) {
    QByteArray data(13, '\0');
    qToBigEndian<quint32>(quint32(layout.width), data.data());
    qToBigEndian<quint32>(quint32(layout.height), data.data() + 4);
    data[8] = char(layout.bitDepth);
    data[9] = char(layout.colourType);
    data[12] = char(layout.interlaced ? 1 : 0);
    return data;
}

inline QByteArray signature() {
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// PLTE data for `entries` distinct colours.
inline QByteArray paletteData(int entries) {
    QByteArray data;
    for (int i = 0; i < entries; ++i)
        data.append(char(i * 37)).append(char(255 - i * 11)).append(char(i * 101 % 256));
    return data;
}

// A whole PNG: signature, IHDR, `beforeImageData` (PLTE, tRNS, ... as whole chunks), one IDAT
// with `zlibStream`, IEND.
inline QByteArray png(const Layout& layout, const QByteArray& zlibStream,
                      const QByteArray& beforeImageData = {}) {
    return signature() + chunk("IHDR", headerData(layout)) + beforeImageData +
           chunk("IDAT", zlibStream) + chunk("IEND", {});
}

// The chunks a palette picture needs before its image data.
inline QByteArray paletteChunks(const Layout& layout) {
    return chunk("PLTE", paletteData(layout.paletteEntries));
}

// `png` with the CRC of its first chunk of `type` broken.
inline QByteArray withBadCrc(QByteArray png, const char* type) {
    const qsizetype at = png.indexOf(QByteArray(type, 4));
    const quint32 length = qFromBigEndian<quint32>(png.constData() + at - 4);
    png[at + 4 + qsizetype(length)] = char(png[at + 4 + qsizetype(length)] ^ 0x55);
    return png;
}

// The same zlib stream cut into IDAT chunks of `piece` bytes each.
inline QByteArray splitImageData(const QByteArray& zlibStream, int piece) {
    QByteArray chunks;
    for (qsizetype at = 0; at < zlibStream.size(); at += piece)
        chunks += chunk("IDAT", zlibStream.mid(at, piece));
    return chunks;
}

} // namespace png_fixture
