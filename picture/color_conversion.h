#pragma once

#include "core/tcolor.h"

#include <QColor>

constexpr TColor toTColor(QRgb rgb) {
    return rgbColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

inline QColor toQColor(TColor color) {
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

// The colour as a pixel of an opaque picture holds it.
constexpr QRgb toQRgb(TColor color) {
    return qRgb(redOf(color), greenOf(color), blueOf(color));
}
