/*
 * Copies the region as unpremultiplied ARGB32, forces every alpha byte to 0xFF, then relabels the
 * buffer as RGB32 without converting it.
 */
#include "picture/opaque_region.h"

QImage opaqueRegion(const QImage& pixels, const QRect& region) {
    QImage opaque = pixels.copy(region).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    return opaque;
}
