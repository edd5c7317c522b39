/*
 * Checks the two texts a sampled colour is shown as: the readout with decimal channels, and the
 * clipboard text in lower-case hex. CLR_INVALID, a point outside the image, reads as white in
 * both.
 */
#include "core/sample_text.h"
#include "tests/shared/check.h"

#include <string>

namespace {

// One row shape serves both test cases: a colour and the text it should give.
struct Row {
    const char* name;
    TColor colour;
    std::string text;
};

} // namespace

TEST_CASE("readout") {
    const Row rows[] = {
        {"black", TColor{0}, "RGB:0,0,0"},
        {"pure red", rgbColour(255, 0, 0), "RGB:255,0,0"},
        {"no leading zeros", rgbColour(5, 10, 0), "RGB:5,10,0"},
        {"every channel in its place", rgbColour(255, 0, 16), "RGB:255,0,16"},
        {"outside the image", CLR_INVALID, "RGB:255,255,255"},
    };
    forEachRow(rows, [](const Row& row) { CHECK_EQ(readoutText(row.colour), row.text); });
}

TEST_CASE("clipboard text") {
    const Row rows[] = {
        {"black", TColor{0}, "#000000"},
        {"pure red", rgbColour(255, 0, 0), "#ff0000"},
        {"lower-case two digits each", rgbColour(5, 171, 0x1F), "#05ab1f"},
        {"outside the image", CLR_INVALID, "#ffffff"},
    };
    forEachRow(rows, [](const Row& row) { CHECK_EQ(sampleClipboardText(row.colour), row.text); });
}
