#pragma once

#include "picture/png/png_raster.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

// The index of each colour of a palette of at most 256 entries, found in a small open-addressing
// table rather than a general hash map: indexing runs once per pixel.
class PaletteIndex {
public:
    static constexpr std::size_t kMaxEntries = 256;

    // The first of equal entries is the one found.
    explicit PaletteIndex(std::span<const Argb> palette);

    // The entry equal to `colour`, or -1.
    int indexOf(Argb colour) const;
    // Appends `colour`; false when the palette is full.
    bool append(Argb colour);
    const std::vector<Argb>& entries() const { return entries_; }

private:
    static constexpr int kSlotBits = 10; // four times the entries at most: probes stay short
    static std::size_t slotOf(Argb colour);

    std::vector<Argb> entries_;
    std::array<Argb, std::size_t(1) << kSlotBits> colours_{};
    std::array<std::int16_t, std::size_t(1) << kSlotBits> indices_;
};

// The colour a pixel is matched on: Rgb32 pixels are opaque whatever their top byte holds.
inline Argb paletteColourOf(Argb pixel, bool opaque) {
    return opaque ? pixel | 0xFF000000u : pixel;
}

// The picture's palette with the colours its pixels add appended in the order they first
// appear, rows top to bottom; nothing when that would take more than 256 entries. `pixels` is
// Rgb32 or Argb32.
std::optional<PaletteIndex> extendPalette(const Raster& pixels, std::span<const Argb> palette);
