#pragma once

#include <cstdint>

// A colour as the program stores it: red in bits 0-7, green in 8-15, blue in 16-23; colours
// read from an image have 0 in bits 24-31. A type of its own, made from and turned into its
// 32 bits only on purpose: Qt's QRgb is a 32-bit integer too, with blue in bits 0-7.
class TColor {
public:
    constexpr TColor() = default;
    constexpr explicit TColor(std::uint32_t bits)
        : bits_(bits) {}

    constexpr std::uint32_t bits() const { return bits_; }

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    std::uint32_t bits_ = 0;
};

// What reading a position outside the image yields; no pixel ever equals it.
inline constexpr TColor CLR_INVALID{0xFFFFFFFFu};

constexpr int redOf(TColor c) {
    return static_cast<int>(c.bits() & 0xFFu);
}
constexpr int greenOf(TColor c) {
    return static_cast<int>((c.bits() >> 8) & 0xFFu);
}
constexpr int blueOf(TColor c) {
    return static_cast<int>((c.bits() >> 16) & 0xFFu);
}

constexpr TColor rgbColour(int red, int green, int blue) {
    return TColor{static_cast<std::uint32_t>(red & 0xFF) |
                  static_cast<std::uint32_t>(green & 0xFF) << 8 |
                  static_cast<std::uint32_t>(blue & 0xFF) << 16};
}

// The colour a sample shows in the swatch: its red, green and blue. A sample outside the image
// (CLR_INVALID) shows white, as its readout says.
constexpr TColor visibleColour(TColor sampled) {
    return TColor{sampled.bits() & 0x00FFFFFFu};
}
