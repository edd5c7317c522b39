/*
 * Adapts a QImage to the per-pixel grid interface: out-of-bounds reads give CLR_INVALID,
 * out-of-bounds writes are dropped.
 */
#include "picture/canvas_grid.h"

#include "core/nearest_color.h"
#include "picture/color_conversion.h"

CanvasGrid::CanvasGrid(QImage& image)
    : image_(image) {
    for (QRgb entry : image_.colorTable())
        palette_.push_back(toTColor(entry));
}

TColor CanvasGrid::pixel(int x, int y) const {
    if (!image_.valid(x, y))
        return CLR_INVALID;
    return toTColor(image_.pixel(x, y));
}

void CanvasGrid::setPixel(int x, int y, TColor color) {
    if (!image_.valid(x, y))
        return;
    // Non-indexed bitmaps take the colour's RGB; indexed ones store the index of the nearest
    // palette entry.
    if (palette_.empty())
        image_.setPixel(x, y, toQColor(color).rgb());
    else
        image_.setPixel(x, y, static_cast<uint>(nearestColorIndex(palette_, color)));
}
