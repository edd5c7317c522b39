#pragma once

#include "core/tcolor.h"

#include <cstddef>
#include <cstdint>

// A picture's pixels as the replacement scan sees them, with no toolkit in between: a QImage
// and a Windows DIB section both give one.
//   kWords:     32 bits a pixel, blue in bits 0-7, green 8-15, red 16-23, bits 24-31 left alone
//               (QImage's RGB32 and ARGB32, a 32-bit DIB).
//   kTwoColour: 1 bit a pixel, the leftmost pixel in the most significant bit, indexing
//               `colours` (QImage's Mono, a 1-bit DIB).
struct PixelView {
    enum Format { kWords, kTwoColour };

    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next
    Format format = kWords;
    TColor colours[2] = {};

    std::uint8_t* row(int y) const { return bits + y * stride; }
};
