#pragma once

#include "core/tcolor.h"

#include <QColor>

constexpr TColor toTColor(QRgb rgb) {
    return rgbColour(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

inline QColor toQColor(TColor colour) {
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

// The colour as a pixel of an opaque picture holds it.
constexpr QRgb toQRgb(TColor colour) {
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}
