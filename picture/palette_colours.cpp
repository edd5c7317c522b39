#include "picture/palette_colours.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

constexpr std::size_t kMostPaletteColours = 256;

TColor colourOfWord(std::uint32_t word) {
    return rgbColour(int(word >> 16), int(word >> 8), int(word));
}

TColor colourAt(const PixelView& pixels, int x, int y) {
    const std::uint8_t* row = pixels.row(y);
    if (pixels.format == PixelView::kTwoColour)
        return pixels.colours[(row[x / 8] >> (7 - x % 8)) & 1];
    std::uint32_t word = 0;
    std::memcpy(&word, row + std::ptrdiff_t(x) * 4, sizeof word);
    return colourOfWord(word);
}

// The distinct colours in the order they first appear; stops once there are too many.
std::vector<TColor> coloursShown(const PixelView& pixels) {
    std::vector<TColor> shown;
    std::unordered_set<std::uint32_t> seen;
    TColor last = CLR_INVALID;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const TColor colour = colourAt(pixels, x, y);
            if (colour == last)
                continue;
            last = colour;
            if (!seen.insert(colour.bits()).second)
                continue;
            shown.push_back(colour);
            if (shown.size() > kMostPaletteColours)
                return shown;
        }
    return shown;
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
