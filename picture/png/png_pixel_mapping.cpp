/*
 * Chooses how decoded PNG samples become pixels: the raster format plus a lookup table, a palette,
 * two mono colours or a transparent colour key. Palette and low-depth grey pictures fill the
 * lookup from PLTE or from evenly spread levels, with tRNS supplying alpha. 16-bit grey and RGB
 * use a key instead, and types with an alpha channel need neither.
 */
#include "picture/png/png_pixel_mapping.h"

#include "picture/png/png_format.h"

namespace {

std::vector<Argb> paletteEntries(const PngChunks& chunks) {
    std::vector<Argb> entries;
    for (std::size_t i = 0; i < chunks.palette.size() / 3; ++i) {
        const std::uint8_t* rgb = chunks.palette.data() + 3 * i;
        // A tRNS shorter than the palette leaves the remaining entries opaque.
        const int alpha = i < chunks.transparency.size() ? chunks.transparency[i] : 0xFF;
        entries.push_back(argb(rgb[0], rgb[1], rgb[2], alpha));
    }
    return entries;
}

// Indices beyond PLTE take entry 0, as Qt's reader does for indexed pictures. (Its one-bit path
// would give them transparent black, an accident of its two-entry colour table.)
PngPixelMapping paletteMapping(const PngChunks& chunks) {
    PngPixelMapping mapping;
    const std::vector<Argb> entries = paletteEntries(chunks);
    for (std::size_t i = 0; i < mapping.lookup.size(); ++i)
        mapping.lookup[i] = i < std::size_t(entries.size()) ? entries[i] : entries[0];
    // Only a 1-bit picture with exactly two entries becomes Mono. A one-entry palette takes the
    // Rgb32 or Argb32 path.
    if (chunks.header.bitDepth == 1 && entries.size() == 2) {
        mapping.format = RasterFormat::Mono;
        mapping.monoColours = {entries[0], entries[1]};
        return mapping;
    }
    mapping.format = chunks.transparency.empty() ? RasterFormat::Rgb32 : RasterFormat::Argb32;
    mapping.palette = entries;
    return mapping;
}

// Levels spread evenly from black to white; tRNS's level keeps its grey with alpha 0. (Qt's
// reader blackens it for depths 2 to 8, unlike its 1-bit and 16-bit paths.)
PngPixelMapping greyMapping(const PngChunks& chunks) {
    PngPixelMapping mapping;
    const int levels = 1 << chunks.header.bitDepth;
    for (int i = 0; i < levels; ++i) {
        // With depth 2 there are 4 levels, and i = 1, 2 and 3 give 85, 170 and 255.
        const int grey = i * 255 / (levels - 1);
        mapping.lookup[i] = argb(grey, grey, grey);
    }
    if (!chunks.transparency.empty()) {
        const std::uint16_t key = png::loadBigEndian16(chunks.transparency.data());
        // A key beyond the depth's levels matches no sample and is ignored. Masking clears only
        // alpha, leaving the grey.
        if (key < levels)
            mapping.lookup[key] &= 0x00FFFFFFu;
    }
    if (chunks.header.bitDepth == 1) {
        mapping.format = RasterFormat::Mono;
        mapping.monoColours = {mapping.lookup[0], mapping.lookup[1]};
        return mapping;
    }
    mapping.format = chunks.transparency.empty() ? RasterFormat::Rgb32 : RasterFormat::Argb32;
    return mapping;
}

PngPixelMapping keyedMapping(const PngChunks& chunks) {
    PngPixelMapping mapping;
    // Without tRNS, the mapping stays at its defaults with no key.
    if (chunks.transparency.empty())
        return mapping;
    mapping.format = RasterFormat::Argb32;
    std::array<std::uint16_t, 3> key{};
    // A grey tRNS holds one 16-bit key and an RGB tRNS three, so for grey only key[0] is set.
    for (std::size_t i = 0; i < chunks.transparency.size() / 2; ++i)
        key[i] = png::loadBigEndian16(chunks.transparency.data() + 2 * i);
    mapping.key = key;
    return mapping;
}

} // namespace

PngPixelMapping pngPixelMapping(const PngChunks& chunks) {
    switch (chunks.header.colourType) {
    case png::ColourType::Palette:
        return paletteMapping(chunks);
    case png::ColourType::Grey:
        // 16-bit grey has too many levels for the lookup, so it is matched against a key like RGB.
        return chunks.header.bitDepth == 16 ? keyedMapping(chunks) : greyMapping(chunks);
    case png::ColourType::Rgb:
        return keyedMapping(chunks);
    case png::ColourType::GreyAlpha:
    case png::ColourType::Rgba:
        break;
    }
    // Grey with alpha and RGBA carry their own alpha, so they need no lookup or key.
    PngPixelMapping mapping;
    mapping.format = RasterFormat::Argb32;
    return mapping;
}
