#pragma once

#include <cstddef>
#include <cstdint>

// Byte-order conversions between PNG's 8-bit samples (R, G, B, A in that order) and
// 32-bit pixels (Argb) as they lie in memory on little-endian machines (B, G, R, A), vectorised
// with Highway for the processor the program runs on. `count` is in pixels; input and output do not
// overlap.

// RGB samples to opaque pixels.
void rgbToBgra(const std::uint8_t* rgb, std::uint8_t* bgra, std::size_t count);
// Grey samples to opaque pixels.
void greyToBgra(const std::uint8_t* grey, std::uint8_t* bgra, std::size_t count);
// Grey and alpha samples to pixels.
void greyAlphaToBgra(const std::uint8_t* greyAlpha, std::uint8_t* bgra, std::size_t count);
// RGBA samples to pixels and back: the same swap of the first and third byte.
void swapRedAndBlue(const std::uint8_t* source, std::uint8_t* swapped, std::size_t count);
// Pixels to RGB samples, alpha dropped.
void bgraToRgb(const std::uint8_t* bgra, std::uint8_t* rgb, std::size_t count);
