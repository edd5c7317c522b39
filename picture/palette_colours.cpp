/*
 * Builds the palette a recoloured palette picture offers. A collector scans the pixels row by row,
 * recording distinct colours in first-seen order and stopping once more than 256 appear.
 * paletteShown then keeps the previous colours still shown in their old order and appends the new
 * ones. Two-colour rows are read bit by bit through the view's two colours; word rows drop their
 * top byte.
 */
#include "picture/palette_colours.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace {

constexpr std::size_t kMostPaletteColours = 256;

TColor colourOfWord(std::uint32_t word) {
    return rgbColour(int(word >> 16), int(word >> 8), int(word));
}

// The distinct colours in the order they first appear; stops once there are more than a
// palette holds. Runs of one colour cost a comparison a pixel.
class ColourCollector {
public:
    bool add(TColor colour) {
        // A repeat of the last colour returns before the hash lookup.
        if (colour == last_)
            return true;
        last_ = colour;
        if (seen_.insert(colour.bits()).second)
            shown_.push_back(colour);
        // False at the 257th distinct colour lets the scan stop early; that colour is still kept,
        // so paletteShown sees the overflow.
        return shown_.size() <= kMostPaletteColours;
    }
    std::vector<TColor> shown() && { return std::move(shown_); }

private:
    TColor last_ = CLR_INVALID;
    std::unordered_set<std::uint32_t> seen_;
    std::vector<TColor> shown_;
};

bool collectRow(ColourCollector& collector, const PixelView& pixels, int y) {
    const std::uint8_t* row = pixels.row(y);
    if (pixels.format == PixelView::kTwoColour) {
        for (int x = 0; x < pixels.width; ++x)
            if (!collector.add(pixels.colours[(row[x / 8] >> (7 - x % 8)) & 1]))
                return false;
        return true;
    }
    std::uint32_t last = 0;
    for (int x = 0; x < pixels.width; ++x) {
        std::uint32_t word = 0;
        std::memcpy(&word, row + std::ptrdiff_t(x) * 4, sizeof word);
        word &= 0x00FFFFFFu; // bits 24-31 are no colour
        // The x > 0 check stops a black first pixel from being skipped because last starts at 0,
        // which would keep it from ever reaching the collector.
        if (x > 0 && word == last)
            continue;
        last = word;
        if (!collector.add(colourOfWord(word)))
            return false;
    }
    return true;
}

std::vector<TColor> coloursShown(const PixelView& pixels) {
    ColourCollector collector;
    for (int y = 0; y < pixels.height; ++y)
        if (!collectRow(collector, pixels, y))
            break;
    return std::move(collector).shown();
}

bool contains(const std::vector<TColor>& colours, TColor colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

} // namespace

std::optional<std::vector<TColor>> paletteShown(const std::vector<TColor>& previous,
                                                const PixelView& pixels) {
    const std::vector<TColor> shown = coloursShown(pixels);
    if (shown.size() > kMostPaletteColours)
        return std::nullopt;
    std::vector<TColor> palette;
    for (TColor colour : previous)
        if (contains(shown, colour) && !contains(palette, colour))
            palette.push_back(colour);
    for (TColor colour : shown)
        if (!contains(palette, colour))
            palette.push_back(colour);
    return palette;
}
