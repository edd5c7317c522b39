#pragma once

#include <QImage>
#include <QList>

#include <array>
#include <optional>

// The index of each colour of a palette of at most 256 entries, found in a small open-addressing
// table rather than a general hash map: indexing runs once per pixel.
class PaletteIndex {
public:
    static constexpr int kMaxEntries = 256;

    // The first of equal entries is the one found.
    explicit PaletteIndex(const QList<QRgb>& palette);

    // The entry equal to `colour`, or -1.
    int indexOf(QRgb colour) const;
    // Appends `colour`; false when the palette is full.
    bool append(QRgb colour);
    const QList<QRgb>& entries() const { return entries_; }

private:
    static constexpr int kSlotBits = 10; // four times the entries at most: probes stay short
    static std::size_t slotOf(QRgb colour);

    QList<QRgb> entries_;
    std::array<QRgb, std::size_t(1) << kSlotBits> colours_{};
    std::array<qint16, std::size_t(1) << kSlotBits> indices_;
};

// The colour a pixel is matched on: RGB32 pixels are opaque whatever their top byte holds.
inline QRgb paletteColourOf(QRgb pixel, bool opaque) {
    return opaque ? pixel | 0xFF000000u : pixel;
}

// The picture's palette with the colours its pixels add appended in the order they first
// appear, rows top to bottom; nothing when that would take more than 256 entries. `pixels` is
// RGB32 or ARGB32.
std::optional<PaletteIndex> extendPalette(const QImage& pixels, const QList<QRgb>& palette);
