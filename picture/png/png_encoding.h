#pragma once

#include "picture/picture.h"
#include "picture/png/palette_index.h"
#include "picture/png/png_header.h"

#include <QByteArray>

#include <optional>

// How a picture goes out as PNG: its header, PLTE and tRNS, the filter its rows take, and each
// row's samples. RGB32 becomes 8-bit RGB, ARGB32 8-bit RGBA with alpha as stored, Mono 1-bit
// (grey when its colours are opaque black then white, else on a two-entry palette), and a
// picture with a palette 8-bit indexed on that palette, extended by the colours it lacks while
// 256 entries suffice. Only reads the picture: it may be in use on another thread.
class PngEncoding {
public:
    explicit PngEncoding(const Picture& picture);

    const PngHeader& header() const { return header_; }
    const QByteArray& paletteData() const { return paletteData_; }
    const QByteArray& transparencyData() const { return transparencyData_; }
    png::Filter filter() const { return filter_; }
    // Writes row `y`'s samples, header().rowBytes() of them. Safe to call from several threads.
    void packRow(int y, uchar* samples) const;

private:
    void encodeTruecolour();
    void encodeMono();
    void encodeIndexed(const PaletteIndex& index);
    void setPalette(const QList<QRgb>& entries);
    void packBits(const uchar* line, uchar* samples) const;
    void packIndices(int y, uchar* samples) const;

    QImage pixels_;
    std::optional<PaletteIndex> index_;
    PngHeader header_;
    QByteArray paletteData_;
    QByteArray transparencyData_;
    png::Filter filter_ = png::Filter::None;
};
