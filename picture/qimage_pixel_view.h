#pragma once

#include "picture/colour_conversion.h"
#include "picture/pixel_view.h"

#include <QImage>

// The pixels of a working picture's QImage (RGB32, ARGB32 or Mono) for the replacement scan.
inline PixelView pixelViewOf(QImage& image) {
    PixelView view;
    view.bits = image.bits();
    view.width = image.width();
    view.height = image.height();
    view.stride = image.bytesPerLine();
    if (image.format() == QImage::Format_Mono) {
        view.format = PixelView::kTwoColour;
        view.colours[0] = toTColor(image.color(0));
        view.colours[1] = toTColor(image.color(1));
    }
    return view;
}
