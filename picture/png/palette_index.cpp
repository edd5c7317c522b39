#include "picture/png/palette_index.h"

PaletteIndex::PaletteIndex(const QList<QRgb>& palette) {
    indices_.fill(-1);
    for (QRgb colour : palette) {
        if (entries_.size() == kMaxEntries)
            break;
        if (indexOf(colour) < 0)
            append(colour);
        else
            entries_.append(colour); // a duplicate keeps its place but is never chosen
    }
}

std::size_t PaletteIndex::slotOf(QRgb colour) {
    return (colour * 0x9E3779B1u) >> (32 - kSlotBits);
}

int PaletteIndex::indexOf(QRgb colour) const {
    for (std::size_t slot = slotOf(colour);; slot = (slot + 1) % indices_.size()) {
        if (indices_[slot] < 0 || colours_[slot] == colour)
            return indices_[slot];
    }
}

bool PaletteIndex::append(QRgb colour) {
    if (entries_.size() == kMaxEntries)
        return false;
    std::size_t slot = slotOf(colour);
    while (indices_[slot] >= 0)
        slot = (slot + 1) % indices_.size();
    colours_[slot] = colour;
    indices_[slot] = qint16(entries_.size());
    entries_.append(colour);
    return true;
}

std::optional<PaletteIndex> extendPalette(const QImage& pixels, const QList<QRgb>& palette) {
    PaletteIndex index(palette);
    const bool opaque = pixels.format() == QImage::Format_RGB32;
    std::optional<QRgb> previous;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (previous == line[x])
                continue; // runs of one colour are the rule in pictures with a palette
            previous = line[x];
            const QRgb colour = paletteColourOf(line[x], opaque);
            if (index.indexOf(colour) < 0 && !index.append(colour))
                return std::nullopt;
        }
    }
    return index;
}
