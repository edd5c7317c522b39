/*
 * Tests paletteShown, which takes a previous palette and a view of the pixels and gives the
 * palette they show. Colours still in use keep their previous order, unused ones drop out, new
 * ones follow, and repeated entries appear once. When there are more than 256 colours, the result
 * is empty. A second case checks that a two-colour picture is read by its bits, with the padding
 * bits not counted.
 */
#include "picture/palette_colours.h"
#include "tests/shared/check.h"
#include "tests/shared/pixel_buffer.h"
#include "tests/shared/tcolor_text.h"

#include <optional>
#include <vector>

namespace {

constexpr TColor red = rgbColour(255, 0, 0);
constexpr TColor green = rgbColour(0, 255, 0);
constexpr TColor blue = rgbColour(0, 0, 255);
constexpr TColor yellow = rgbColour(255, 255, 0);
constexpr TColor black{};
constexpr TColor white = rgbColour(255, 255, 255);

using Colours = std::vector<TColor>;

// Builds a one-row picture with one word a colour, through wordOf.
PixelBuffer rowOf(const Colours& pixels) {
    std::vector<std::uint32_t> words;
    for (TColor pixel : pixels)
        words.push_back(wordOf(pixel));
    return wordRow(words);
}

// 257 colours: one more than a palette holds.
Colours tooManyColours() {
    Colours colours;
    for (int i = 0; i <= 256; ++i)
        colours.push_back(rgbColour(i % 256, i / 256, 7));
    return colours;
}

} // namespace

TEST_CASE("palette") {
    const struct {
        const char* name;
        Colours previous;
        Colours pixels;
        std::optional<Colours> expected;
    } rows[] = {
        {"unchanged: the palette's order kept",
         {blue, red, green},
         {red, green, blue, red},
         Colours{blue, red, green}},
        {"red replaced by yellow: red gone, yellow added",
         {red, green, blue},
         {yellow, green, blue, yellow},
         Colours{green, blue, yellow}},
        {"replaced by a colour already in the palette",
         {red, green, blue},
         {green, green, blue},
         Colours{green, blue}},
        {"entries repeated in the palette come once",
         {red, red, green},
         {green, red},
         Colours{red, green}},
        {"more colours than a palette holds: none", {red}, tooManyColours(), std::nullopt},
    };
    // Each row's result is compared with its expected value, including nullopt.
    forEachRow(rows, [](const auto& row) {
        PixelBuffer picture = rowOf(row.pixels);
        CHECK_EQ(paletteShown(row.previous, picture.view()), row.expected);
    });
}

// A two-colour picture shows the colours its bits index, however wide, the leftmost pixel in
// a byte's top bit. The padding bits are black, so a look beyond the last pixel shows black.
TEST_CASE("two-colour picture") {
    // 70 pixels is 8 whole bytes and 6 bits a row, so each row's last byte holds 2 padding bits.
    PixelBuffer picture(PixelView::kTwoColour, 70, 2, 0);
    // Zeroing the words makes every padding bit 0, which is black.
    picture.words.assign(picture.words.size(), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 70; ++x)
            picture.setIndex(x, y, 1);
    // With only the last pixel black, both colours must still be found.
    picture.setIndex(69, 1, 0);
    CHECK_EQ(paletteShown({black, white}, picture.view()), std::optional(Colours{black, white}));
    picture.setIndex(69, 1, 1);
    // With every pixel white, the zero padding bits must not bring black back.
    CHECK_EQ(paletteShown({black, white}, picture.view()), std::optional(Colours{white}));
}
