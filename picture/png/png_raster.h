#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A pixel as a 32-bit word: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7. Stored on a
// little-endian machine its bytes are B, G, R, A: a QImage's RGB32/ARGB32 pixel and a 32-bit
// DIB's RGBQUAD alike.
using Argb = std::uint32_t;

constexpr Argb argb(int red, int green, int blue, int alpha = 0xFF) {
    return Argb(alpha & 0xFF) << 24 | Argb(red & 0xFF) << 16 | Argb(green & 0xFF) << 8 |
           Argb(blue & 0xFF);
}
constexpr int alphaOf(Argb pixel) {
    return int(pixel >> 24);
}
constexpr int redOf(Argb pixel) {
    return int(pixel >> 16 & 0xFF);
}
constexpr int greenOf(Argb pixel) {
    return int(pixel >> 8 & 0xFF);
}
constexpr int blueOf(Argb pixel) {
    return int(pixel & 0xFF);
}

// The pixel formats of a working picture.
enum class RasterFormat {
    Rgb32,  // 32-bit words, opaque: the top byte is no colour and is ignored
    Argb32, // 32-bit words with alpha as stored (not premultiplied)
    Mono,   // one bit a pixel, the leftmost in the most significant bit, indexing monoColours
};

// A picture's size and format, and its two colours when it is Mono.
struct RasterShape {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    RasterFormat format = RasterFormat::Rgb32;
    std::array<Argb, 2> monoColours{};

    // Bytes from one row to the next in the rasters the codec makes and takes: whole 32-bit
    // words, as QImage and DIB sections keep their rows. Counted in 64 bits, as a PNG may
    // declare a size a 32-bit program cannot hold.
    std::uint64_t stride() const {
        const std::uint64_t bits = format == RasterFormat::Mono ? 1 : 32;
        return (std::uint64_t(width) * bits + 31) / 32 * 4;
    }
    std::uint64_t bytes() const { return stride() * height; }
};

// A picture's pixels in memory that its owner keeps (a QImage, a DIB section), with no toolkit
// in between.
struct Raster {
    RasterShape shape;
    std::uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;

    std::uint8_t* row(std::uint32_t y) const { return bits + std::ptrdiff_t(y) * stride; }
};
