#pragma once

#include <QImage>
#include <QRect>

// The pixels of `region` as the picture is drawn: red, green and blue as stored, whatever the
// alpha, which only Copy passes on. An RGB32 image of the region's size.
QImage opaqueRegion(const QImage& pixels, const QRect& region);
