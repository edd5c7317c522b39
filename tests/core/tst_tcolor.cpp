/*
 * Checks that TColor keeps red in its low byte, green in the next and blue in the third, ignores
 * the high byte, and reads CLR_INVALID as white.
 */
#include "core/tcolor.h"
#include "tests/shared/check.h"
#include "tests/shared/tcolor_text.h"

TEST_CASE("channels") {
    const struct {
        const char* name;
        TColor colour;
        int red, green, blue;
    } rows[] = {
        {"pure red", TColor{0x0000FF}, 255, 0, 0},
        {"pure green", TColor{0x00FF00}, 0, 255, 0},
        {"pure blue", TColor{0xFF0000}, 0, 0, 255},
        {"mixed", TColor{0x000A05}, 5, 10, 0},
        {"high byte ignored", TColor{0x12345678}, 0x78, 0x56, 0x34},
        {"invalid reads as white", CLR_INVALID, 255, 255, 255},
    };
    forEachRow(rows, [](const auto& row) {
        CHECK_EQ(redOf(row.colour), row.red);
        CHECK_EQ(greenOf(row.colour), row.green);
        CHECK_EQ(blueOf(row.colour), row.blue);
        // Rebuilding the colour from its channels must match visibleColour, so visibleColour drops
        // the high byte and turns CLR_INVALID into white.
        CHECK_EQ(rgbColour(row.red, row.green, row.blue), visibleColour(row.colour));
    });
}
