// The code every back end shares, built for Windows and run there (under Wine here): the
// replacement scan with the target's vectors (SSE2 on i686), the form's layout table and its
// scaling, the sample's texts. No test framework: the Windows build has none.
#include "check.h"
#include "core/layout_scaling.h"
#include "core/sample_text.h"
#include "picture/recolour.h"
#include "ui/lumvex1_form.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

const TickSource stoppedClock = [] { return 0u; };
const ProgressSink noProgress = [](int) {};

// 37 pixels a row (not a multiple of the vectors' 16), rows padded to 40 words with a pattern
// that must stay; every third pixel red, alpha bits varied.
void scanRecoloursExactlyTheRedPixels() {
    constexpr int width = 37, height = 5, strideWords = 40;
    std::vector<std::uint32_t> words(strideWords * height, 0xABABABABu);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words[y * strideWords + x] =
                (std::uint32_t(x * 7) << 24) | (x % 3 == 0 ? 0xFF0000u : 0x00FF00u + x);
    std::vector<std::uint32_t> expected = words;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 3)
            expected[y * strideWords + x] =
                (expected[y * strideWords + x] & 0xFF000000u) | 0x0000FFu;
    PixelView view;
    view.bits = reinterpret_cast<std::uint8_t*>(words.data());
    view.width = width;
    view.height = height;
    view.stride = strideWords * 4;
    recolour(view, rgbColour(255, 0, 0), rgbColour(0, 0, 255), stoppedClock, noProgress);
    check(words == expected, "32-bit scan: red to blue, alpha and padding kept");
    recolour(view, CLR_INVALID, rgbColour(255, 0, 0), stoppedClock, noProgress);
    check(words == expected, "32-bit scan: CLR_INVALID matches nothing");
}

// Two colours, black and white, 12 pixels a row: white picked, black nearer the replacement,
// so every pixel turns black; the padding bits of the second byte stay.
void scanFillsTwoColourRows() {
    std::uint8_t rows[2][4] = {{0xF0, 0x0F, 0xAA, 0xAA}, {0x12, 0x3F, 0xAA, 0xAA}};
    PixelView view;
    view.bits = &rows[0][0];
    view.width = 12;
    view.height = 2;
    view.stride = 4;
    view.format = PixelView::kTwoColour;
    view.colours[0] = rgbColour(0, 0, 0);
    view.colours[1] = rgbColour(255, 255, 255);
    recolour(view, rgbColour(255, 255, 255), rgbColour(10, 10, 10), stoppedClock, noProgress);
    const std::uint8_t expected[2][4] = {{0x00, 0x0F, 0xAA, 0xAA}, {0x00, 0x0F, 0xAA, 0xAA}};
    check(std::memcmp(rows, expected, sizeof rows) == 0, "two-colour scan fills whole rows");
}

void layoutScalesFromTheTable() {
    const Bounds designed = form1::kButton2.bounds;
    check(scaledBounds(designed, 12) == designed, "layout unchanged at the designed height");
    check(scaledBounds(designed, 15) == Bounds{260, 0, 94, 31}, "layout scaled by 15/12");
    const ComponentDefinition buttons[] = {form1::kButton1, form1::kButton2, form1::kBtnCopy};
    for (int i = 0; i < 3; ++i)
        check(buttons[i].tabOrder == i, std::string("tab order of ") + buttons[i].name);
}

void sampleTexts() {
    check(readoutText(rgbColour(255, 0, 16)) == "RGB:255,0,16", "readout");
    check(sampleClipboardText(rgbColour(255, 0, 16)) == "#ff0010", "clipboard text");
    check(readoutText(CLR_INVALID) == "RGB:255,255,255", "readout outside the picture");
}

} // namespace

int main() {
    scanRecoloursExactlyTheRedPixels();
    scanFillsTwoColourRows();
    layoutScalesFromTheTable();
    sampleTexts();
    return checksResult();
}
