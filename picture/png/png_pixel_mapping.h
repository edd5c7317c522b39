#pragma once

#include "picture/png/png_chunks.h"
#include "picture/png/png_raster.h"

#include <array>
#include <optional>
#include <vector>

// What working picture a PNG becomes, decided from its header, palette and transparency.
struct PngPixelMapping {
    RasterFormat format = RasterFormat::Rgb32;
    // Mono's two colours.
    std::array<Argb, 2> monoColours{};
    // PLTE's entries with tRNS's alpha: the picture's palette. Empty for other pictures.
    std::vector<Argb> palette;
    // The pixel for each palette index or grey level, when samples have at most 8 bits.
    std::array<Argb, 256> lookup{};
    // tRNS's colour for 16-bit grey (first sample only) and RGB, as stored: pixels equal to it
    // become transparent.
    std::optional<std::array<std::uint16_t, 3>> key;
};

// One-bit grey and two-entry one-bit palette pictures become Mono; others Rgb32, or Argb32 when
// they have alpha or tRNS. Samples are taken as stored: no gamma or colour profile applies.
PngPixelMapping pngPixelMapping(const PngChunks& chunks);
