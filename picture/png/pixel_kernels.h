#pragma once

#include <QtGlobal>

#include <cstddef>

// Byte-order conversions between PNG's 8-bit samples (R, G, B, A in that order) and QImage's
// 32-bit pixels as they lie in memory on little-endian machines (B, G, R, A), vectorised with
// Highway for the processor the program runs on. `count` is in pixels; input and output do not
// overlap.

// RGB samples to opaque pixels.
void rgbToBgra(const uchar* rgb, uchar* bgra, std::size_t count);
// Grey samples to opaque pixels.
void greyToBgra(const uchar* grey, uchar* bgra, std::size_t count);
// Grey and alpha samples to pixels.
void greyAlphaToBgra(const uchar* greyAlpha, uchar* bgra, std::size_t count);
// RGBA samples to pixels and back: the same swap of the first and third byte.
void swapRedAndBlue(const uchar* source, uchar* swapped, std::size_t count);
// Pixels to RGB samples, alpha dropped.
void bgraToRgb(const uchar* bgra, uchar* rgb, std::size_t count);
