#pragma once

#include "picture/png/palette_index.h"
#include "picture/png/png_header.h"
#include "picture/png/png_raster.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// How a picture goes out as PNG: its header, PLTE and tRNS, the filter its rows take, and each
// row's samples. Rgb32 becomes 8-bit RGB, Argb32 8-bit RGBA with alpha as stored, Mono 1-bit
// (grey when its colours are opaque black then white, else on a two-entry palette), and a
// picture with a palette 8-bit indexed on that palette, extended by the colours it lacks while
// 256 entries suffice. Only reads the picture: it may be in use on another thread.
class PngEncoding {
public:
    PngEncoding(const Raster& pixels, std::span<const Argb> palette);

    const PngHeader& header() const { return header_; }
    const std::vector<std::uint8_t>& paletteData() const { return paletteData_; }
    const std::vector<std::uint8_t>& transparencyData() const { return transparencyData_; }
    png::Filter filter() const { return filter_; }
    // Writes row `y`'s samples, header().rowBytes() of them. Safe to call from several threads.
    void packRow(int y, std::uint8_t* samples) const;

private:
    void encodeTruecolour();
    void encodeMono();
    void encodeIndexed(const PaletteIndex& index);
    void setPalette(std::span<const Argb> entries);
    void packBits(const std::uint8_t* line, std::uint8_t* samples) const;
    void packIndices(int y, std::uint8_t* samples) const;

    Raster pixels_;
    std::optional<PaletteIndex> index_;
    PngHeader header_;
    std::vector<std::uint8_t> paletteData_;
    std::vector<std::uint8_t> transparencyData_;
    png::Filter filter_ = png::Filter::None;
};
