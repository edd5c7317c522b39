#pragma once

// The PNG files of png_samples.h as QByteArray and QList, for the tests that hold lumvex's
// reader against Qt's on every layout and on damaged files.

#include "tests/picture/png/png_samples.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace png_fixture {

using namespace png_layout;
using png_samples::samplesPerPixel;

inline png_samples::ByteSpan bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

inline QByteArray toQt(const png_samples::Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline QList<quint16> samples(const Layout& layout, int rows) {
    const png_samples::Samples values = png_samples::samples(layout, rows);
    return QList<quint16>(values.begin(), values.end());
}

// The filtered rows of a (sub)image `width` pixels wide, as many rows as `values` holds.
inline QByteArray filteredRows(const Layout& layout, const QList<quint16>& values, int width,
                               int filter) {
    return toQt(png_samples::filteredRows(
        layout, png_samples::Samples(values.begin(), values.end()), width, filter));
}

inline QByteArray zlib(const QByteArray& data) {
    return toQt(png_samples::zlib(bytesOf(data)));
}

// A picture's filtered rows before compression: `rows` rows of samples.
inline QByteArray rowData(const Layout& layout, int filter, int rows) {
    return toQt(png_samples::rowData(layout, filter, rows));
}

// The zlib stream of a picture's rows.
inline QByteArray imageData(const Layout& layout, int filter, int rows) {
    return toQt(png_samples::imageData(layout, filter, rows));
}

inline QByteArray imageData(const Layout& layout, int filter = kEachFilter) {
    return imageData(layout, filter, layout.height);
}

// A zlib stream that breaks right after `data` (see png_samples::zlibBrokenAfter).
inline QByteArray zlibBrokenAfter(const QByteArray& data) {
    return toQt(png_samples::zlibBrokenAfter(bytesOf(data)));
}

inline QByteArray chunk(const char* type, const QByteArray& data) {
    return toQt(png_samples::chunk(type, bytesOf(data)));
}

inline QByteArray headerData(const Layout& layout) {
    return toQt(png_samples::headerData(layout));
}

inline QByteArray signature() {
    return toQt(png_samples::signature());
}

// PLTE data for `entries` distinct colours.
inline QByteArray paletteData(int entries) {
    return toQt(png_samples::paletteData(entries));
}

// A whole PNG: signature, IHDR, `beforeImageData` (whole chunks), one IDAT, IEND.
inline QByteArray png(const Layout& layout, const QByteArray& zlibStream,
                      const QByteArray& beforeImageData = {}) {
    return toQt(png_samples::png(layout, bytesOf(zlibStream), bytesOf(beforeImageData)));
}

// The chunks a palette picture needs before its image data.
inline QByteArray paletteChunks(const Layout& layout) {
    return toQt(png_samples::paletteChunks(layout));
}

// `png` with the CRC of its first chunk of `type` broken.
inline QByteArray withBadCrc(const QByteArray& png, const char* type) {
    const png_samples::ByteSpan bytes = bytesOf(png);
    return toQt(png_samples::withBadCrc(png_samples::Bytes(bytes.begin(), bytes.end()), type));
}

// The same zlib stream cut into IDAT chunks of `piece` bytes each.
inline QByteArray splitImageData(const QByteArray& zlibStream, int piece) {
    return toQt(png_samples::splitImageData(bytesOf(zlibStream), std::size_t(piece)));
}

} // namespace png_fixture
