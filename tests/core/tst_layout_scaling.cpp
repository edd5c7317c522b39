/*
 * Checks how designed font heights and control bounds scale to the screen, and the Tab order of
 * the form's buttons. Heights scale by the screen PPI over 96, and bounds by the measured font
 * height over 12.
 */
#include "core/layout_scaling.h"
#include "tests/shared/check.h"
#include "ui/lumvex1_form.h"

#include <ostream>

// Writes a Bounds as "(left, top) widthxheight", the form the row names use.
std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << '(' << bounds.left << ", " << bounds.top << ") " << bounds.width << 'x'
               << bounds.height;
}

TEST_CASE("font height") {
    const struct {
        const char* name;
        int screenPpi, expected;
    } rows[] = {
        {"96 dpi keeps -12", 96, -12},   {"120 dpi gives -15", 120, -15},
        {"144 dpi gives -18", 144, -18}, {"100 dpi rounds half away from zero", 100, -13},
        {"72 dpi gives -9", 72, -9},
    };
    // At 100 dpi, -12 × 100 / 96 = -12.5, which rounds to -13.
    forEachRow(rows, [](const auto& row) {
        CHECK_EQ(scaledFontHeight(-12, row.screenPpi), row.expected);
    });
}

TEST_CASE("bounds") {
    const Bounds image1{0, 24, 105, 105};
    const struct {
        const char* name;
        Bounds designed;
        int measured;
        Bounds expected;
    } rows[] = {
        {"height 12: nothing moves", image1, 12, image1},
        {"height 15: Image1 at (0, 30), 131x131", image1, 15, {0, 30, 131, 131}},
        {"substituted face of 13", image1, 13, {0, 26, 114, 114}},
        {"swatch by 13/12: edges round separately", {80, 4, 16, 16}, 13, {87, 4, 17, 18}},
        {"Copy button by 15/12", {283, 0, 70, 25}, 15, {354, 0, 87, 31}},
        {"Replace button of the form by 15/12", form1::kButton2.bounds, 15, {260, 0, 94, 31}},
    };
    // Edges scale on their own and sizes follow from them. For the swatch at 13, the left edge 80
    // × 13/12 ≈ 86.7 rounds to 87 and the right edge 96 × 13/12 = 104, so the width is 17.
    forEachRow(rows, [](const auto& row) {
        CHECK_EQ(scaledBounds(row.designed, row.measured), row.expected);
    });
}

// The buttons' creation order is their Tab order.
TEST_CASE("buttons take the focus in creation order") {
    const ComponentDefinition buttons[] = {form1::kButton1, form1::kButton2, form1::kBtnCopy};
    // Counted by reference, so each button must hold its place in the list as its tabOrder,
    // starting at 0.
    int next = 0;
    forEachRow(buttons,
               [&](const ComponentDefinition& button) { CHECK_EQ(button.tabOrder, next++); });
}
