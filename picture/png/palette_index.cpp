/*
 * Builds a colour-to-index table for a palette and grows it with a picture's colours. Entries sit
 * in a vector in palette order, while a 1024-slot open-addressing table maps each distinct colour
 * to its first position. extendPalette seeds the table with the given palette, then appends each
 * new pixel colour until a 257th would be needed.
 */
#include "picture/png/palette_index.h"

PaletteIndex::PaletteIndex(std::span<const Argb> palette) {
    indices_.fill(-1);
    for (Argb colour : palette) {
        if (entries_.size() == kMaxEntries)
            break;
        if (indexOf(colour) < 0)
            append(colour);
        else
            entries_.push_back(colour); // a duplicate keeps its place but is never chosen
    }
}

std::size_t PaletteIndex::slotOf(Argb colour) {
    // The multiply spreads the colour's bits and the shift by 22 keeps the high ten bits, giving a
    // slot from 0 to 1023.
    return (colour * 0x9E3779B1u) >> (32 - kSlotBits);
}

int PaletteIndex::indexOf(Argb colour) const {
    // Linear probing ends because at most 256 of 1024 slots are filled, so an empty slot is always
    // reached; its -1 is the answer for an absent colour.
    for (std::size_t slot = slotOf(colour);; slot = (slot + 1) % indices_.size()) {
        if (indices_[slot] < 0 || colours_[slot] == colour)
            return indices_[slot];
    }
}

bool PaletteIndex::append(Argb colour) {
    if (entries_.size() == kMaxEntries)
        return false;
    std::size_t slot = slotOf(colour);
    while (indices_[slot] >= 0)
        slot = (slot + 1) % indices_.size();
    colours_[slot] = colour;
    indices_[slot] = std::int16_t(entries_.size());
    entries_.push_back(colour);
    return true;
}

std::optional<PaletteIndex> extendPalette(const Raster& pixels, std::span<const Argb> palette) {
    PaletteIndex index(palette);
    const bool opaque = pixels.shape.format == RasterFormat::Rgb32;
    std::optional<Argb> previous;
    for (std::uint32_t y = 0; y < pixels.shape.height; ++y) {
        const auto* line = reinterpret_cast<const Argb*>(pixels.row(y));
        for (std::uint32_t x = 0; x < pixels.shape.width; ++x) {
            if (previous == line[x])
                continue; // runs of one colour are the rule in pictures with a palette
            previous = line[x];
            const Argb colour = paletteColourOf(line[x], opaque);
            // The raw pixel is compared with the previous one, but the lookup uses the
            // opaque-forced colour.
            if (index.indexOf(colour) < 0 && !index.append(colour))
                return std::nullopt;
        }
    }
    return index;
}
