/*
 * Checks the recolour scan on PixelBuffer pictures in two ways: a table of small cases fixes the
 * expected result, and randomly painted pictures of many shapes are compared with a pixel-by-pixel
 * reference. Each case copies a buffer and recolours the copy through its view. The clock never
 * moves and progress goes nowhere, except in the progress case, whose clock jumps once a chosen
 * row has been recoloured. Results are compared on the whole word vector, padding included, so a
 * write past a row's end shows up as a difference. Two-colour pictures index black and white, and
 * matched pixels take whichever of the two is nearer the replacement.
 */
#include "picture/recolour.h"
#include "tests/shared/check.h"
#include "tests/shared/pixel_buffer.h"

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr TColor red = rgbColour(255, 0, 0);
// Differs from red by one in the red channel only, so cases can show that only exact matches are
// recoloured.
constexpr TColor nearRed = rgbColour(254, 0, 0);
constexpr TColor blue = rgbColour(0, 0, 255);
constexpr TColor white = rgbColour(255, 255, 255);
constexpr TColor black{};

// Always 0, so the scan never sees time pass between its clock checks.
const TickSource stoppedClock = [] { return 0u; };
const ProgressSink noProgress = [](int) {};

// Recolours the whole picture through its view, with the still clock and no progress output.
void recolourAll(PixelBuffer& picture, TColor picked, TColor replacement) {
    recolour(picture.view(), picked, replacement, stoppedClock, noProgress);
}

// Squared distance over red, green and blue. For example, (200,0,0) is 55²+255²+255² = 133075 from
// white but only 40000 from black.
int squaredDistance(TColor a, TColor b) {
    const int dr = redOf(a) - redOf(b), dg = greenOf(a) - greenOf(b), db = blueOf(a) - blueOf(b);
    return dr * dr + dg * dg + db * db;
}

// What recolouring means, pixel by pixel: the reference the fast scan is compared with.
void recolourPixelByPixel(PixelBuffer& picture, TColor picked, TColor replacement) {
    // Index 1 (white) when the replacement is strictly nearer white, otherwise 0 (black), so ties
    // go to black. For example, yellow (255,255,0) is 65025 from white and 130050 from black,
    // which gives 1.
    const int nearer =
        squaredDistance(white, replacement) < squaredDistance(black, replacement) ? 1 : 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // colourAt drops the alpha, so a pixel matches on its red, green and blue alone.
            if (picture.colourAt(x, y) != picked)
                continue;
            // Two-colour pixels take the nearer index. Word pixels take the replacement's channels
            // and keep their own alpha from bits 24-31.
            if (picture.format == PixelView::kTwoColour)
                picture.setIndex(x, y, nearer);
            else
                picture.word(x, y) = wordOf(replacement, picture.word(x, y) >> 24);
        }
    }
}

// A colour, with the alpha its word gets when the painting keeps alpha.
struct Ink {
    TColor colour;
    std::uint32_t alpha;
};

// Besides opaque colours close to or far from red, red also appears at alpha 0 and 128, so
// alpha-keeping pictures hold reds that must match whatever their alpha.
const Ink inks[] = {
    {red, 0xFF}, {black, 0xFF}, {white, 0xFF}, {nearRed, 0xFF}, {rgbColour(12, 34, 56), 0xFF},
    {red, 0},    {red, 128}};

// `matchPercent` of the pixels `match`, the rest inks at random; a two-colour picture takes
// white for a light ink, black for a dark one.
void paint(PixelBuffer& picture, bool keepAlpha, int matchPercent, TColor match,
           std::minstd_rand& random) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // random() % 100 is 0 to 99, so a percent of 0 never hits and 100 always does. A miss
            // can still draw red from the inks.
            const bool hit = int(random() % 100) < matchPercent;
            const Ink ink = hit ? Ink{match, 0xFF} : inks[random() % std::size(inks)];
            // A channel sum above 381 (a mean above 127) gives white. Red (255) and (12,34,56)
            // (102) become black, white (765) becomes white.
            if (picture.format == PixelView::kTwoColour)
                picture.setIndex(
                    x, y, redOf(ink.colour) + greenOf(ink.colour) + blueOf(ink.colour) > 381);
            else
                picture.word(x, y) = wordOf(ink.colour, keepAlpha ? ink.alpha : 0xFF);
        }
    }
}

// Pixels of `marked` where x is a multiple of `step` and at the end of each row, others green;
// the alpha grows along the row, and three words of padding follow each row.
PixelBuffer markedRows(int width, int height, int step, TColor marked) {
    // Three padding words per row, left at kPaddingBits because only pixel words are written.
    PixelBuffer picture(PixelView::kWords, width, height, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.word(x, y) =
                wordOf(x % step == 0 || x == width - 1 ? marked : rgbColour(0, 255, x),
                       std::uint32_t(x * 7));
    return picture;
}

} // namespace

// One-row pictures: each row gives the words before, the picked and replacement colours, and the
// words expected after.
TEST_CASE("semantics") {
    // Single-letter names for the opaque words of red, nearRed, blue, white and black.
    const std::uint32_t r = wordOf(red), n = wordOf(nearRed), b = wordOf(blue), w = wordOf(white),
                        k = wordOf(black);
    // In the two-colour rows, index 1 is white and 0 is black. "picked neither" picks red, which a
    // black-and-white picture cannot hold.
    const struct {
        const char* name;
        PixelBuffer before;
        TColor picked;
        TColor replacement;
        PixelBuffer after;
    } rows[] = {
        {"exact match only", wordRow({r, n, w, r}), red, blue, wordRow({b, n, w, b})},
        {"invalid matches nothing", wordRow({w, w}), CLR_INVALID, blue, wordRow({w, w})},
        {"new colour equal to old", wordRow({r, w}), red, red, wordRow({r, w})},
        {"replacement equal to another pixel, nothing matched twice", wordRow({r, b, r}), red, blue,
         wordRow({b, b, b})},
        {"black before any sample", wordRow({k, w}), black, red, wordRow({r, w})},
        {"empty picture", wordRow({}), black, red, wordRow({})},
        {"alpha kept, colour matched whatever the alpha",
         wordRow({wordOf(red, 0), wordOf(red, 77), wordOf(nearRed, 77)}), red, blue,
         wordRow({wordOf(blue, 0), wordOf(blue, 77), wordOf(nearRed, 77)})},
        {"two colours: dark red is nearer black", twoColourRow({1, 0, 1}), white,
         rgbColour(200, 0, 0), twoColourRow({0, 0, 0})},
        {"two colours: yellow is nearer white", twoColourRow({1, 0, 1}), black,
         rgbColour(255, 255, 0), twoColourRow({1, 1, 1})},
        {"two colours: pure red is nearer black", twoColourRow({1, 0, 1}), white, red,
         twoColourRow({0, 0, 0})},
        {"two colours: picked already the nearer", twoColourRow({1, 0, 1}), black,
         rgbColour(10, 10, 10), twoColourRow({1, 0, 1})},
        {"two colours: picked neither", twoColourRow({1, 0}), red, white, twoColourRow({1, 0})},
    };
    // Each row's picture is copied first, so the table's own before and after stay as written.
    forEachRow(rows, [](const auto& row) {
        PixelBuffer picture = row.before;
        recolourAll(picture, row.picked, row.replacement);
        CHECK_EQ(picture.words, row.after.words);
    });
}

// Every shape is run with every scan, 8 × 10 = 80 rows, each on a random picture checked against
// the pixel-by-pixel reference.
TEST_CASE("matches pixel by pixel") {
    struct Shape {
        const char* name;
        int width, height;
    };
    struct Scan {
        const char* name;
        PixelView::Format format;
        bool keepAlpha;
        int percent;
        TColor picked, replacement;
    };
    struct Row {
        std::string name;
        Shape shape;
        Scan scan;
    };
    // Widths around the sixteen pixels compared at once and the clock's span.
    const Shape shapes[] = {{"0x0", 0, 0},
                            {"1xN", 1, 257},
                            {"15x3", 15, 3},
                            {"16x3", 16, 3},
                            {"17x3", 17, 3},
                            {"odd width", 37, 23},
                            {"span and a bit", 4113, 2},
                            {"square", 64, 64}};
    // The percent is the share of pixels painted in the picked colour. The rest come from the
    // inks, which may add more matches.
    const Scan scans[] = {
        {"opaque none", PixelView::kWords, false, 0, red, blue},
        {"opaque scattered", PixelView::kWords, false, 50, red, blue},
        {"opaque all", PixelView::kWords, false, 100, red, blue},
        {"opaque same colour", PixelView::kWords, false, 50, red, red},
        {"opaque invalid", PixelView::kWords, false, 50, CLR_INVALID, blue},
        {"alpha scattered", PixelView::kWords, true, 50, red, blue},
        {"two colours scattered", PixelView::kTwoColour, false, 50, black, blue},
        {"two colours all to white", PixelView::kTwoColour, false, 100, black,
         rgbColour(250, 250, 250)},
        {"two colours white to black", PixelView::kTwoColour, false, 50, white,
         rgbColour(10, 10, 10)},
        {"two colours invalid", PixelView::kTwoColour, false, 50, CLR_INVALID, red},
    };
    // Each row is named by its shape followed by its scan, so a failure names both.
    std::vector<Row> rows;
    for (const Shape& shape : shapes)
        for (const Scan& scan : scans)
            rows.push_back({std::string(shape.name) + " " + scan.name, shape, scan});
    // Rows padded by three words, which must stay as they are.
    forEachRow(rows, [](const Row& row) {
        const Shape& shape = row.shape;
        const Scan& scan = row.scan;
        // The seed depends only on the shape and the percent, so a failing row paints the same
        // picture again. For example, 15x3 at 50 seeds 15·131+3+50 = 2018.
        std::minstd_rand random(std::uint32_t(shape.width * 131 + shape.height + scan.percent));
        PixelBuffer fast(scan.format, shape.width, shape.height, 3);
        paint(fast, scan.keepAlpha, scan.percent, visibleColour(scan.picked), random);
        // The reference is copied after painting and before either scan, so both start from the
        // same pixels and padding.
        PixelBuffer reference = fast;
        recolourAll(fast, scan.picked, scan.replacement);
        recolourPixelByPixel(reference, scan.picked, scan.replacement);
        // Padding words are part of words, so a write into them fails here too.
        CHECK_EQ(fast.words, reference.words);
    });
}

// Marked pixels are red and become blue. The result must equal the same picture built blue from
// the start, with green pixels, alpha and padding untouched.
TEST_CASE("writes nothing beyond the rows") {
    const struct {
        const char* name;
        int width, height, step;
    } rows[] = {
        {"short rows, every pixel red", 5, 4, 1},
        {"37 pixels a row: vectors and the rest, every third red", 37, 5, 3},
    };
    // With step 3 and 37 pixels, x = 36 is both a multiple of three and the row's last pixel.
    forEachRow(rows, [](const auto& row) {
        PixelBuffer picture = markedRows(row.width, row.height, row.step, red);
        recolourAll(picture, red, blue);
        CHECK_EQ(picture.words, markedRows(row.width, row.height, row.step, blue).words);
    });
}

// The clock jumps past the interval once the first pixels of row `jumpAfterRow` are recoloured.
TEST_CASE("progress") {
    // The percentages themselves and the pacing across the counter's wrap are the status
    // line's; here the scan has to look at the clock as it goes and name the row it is on.
    const struct {
        // shown lists the percentages the sink must receive, in order.
        const char* name;
        int width, height, jumpAfterRow;
        std::vector<int> shown;
    } rows[] = {
        {"once per row", 3, 10, 4, {50}},
        {"within a long row", kPixelsPerClockCheck + 5, 2, 0, {0}},
    };
    // Each row expects exactly one report. For ten rows with the jump after row 4, that report is
    // 50.
    forEachRow(rows, [](const auto& row) {
        PixelBuffer picture(PixelView::kWords, row.width, row.height, 0);
        // Every pixel starts red, so the watched pixel turns blue only once the scan has
        // recoloured it.
        picture.words.assign(picture.words.size(), wordOf(red));
        // Returns 1001 once pixel (0, jumpAfterRow) is blue. In the long row, that pixel turns
        // blue within row 0, so a report of 0 needs the clock to be read before the row ends.
        const TickSource clock = [&] {
            return picture.word(0, row.jumpAfterRow) == wordOf(blue) ? 1001u : 0u;
        };
        // Collects each percentage the sink receives, in order of arrival.
        std::vector<int> titles;
        recolour(picture.view(), red, blue, clock, [&](int percent) { titles.push_back(percent); });
        CHECK_EQ(titles, row.shown);
    });
}
