#pragma once

#include "picture/png/png_format.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The length of IHDR's data.
inline constexpr std::size_t kPngHeaderBytes = 13;

// What a PNG's IHDR chunk declares.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 8;
    png::ColourType colourType = png::ColourType::Rgb;
    bool interlaced = false;

    int samplesPerPixel() const;
    int bitsPerPixel() const { return samplesPerPixel() * bitDepth; }
    // One row's samples, without the filter-type byte in front of them. Counted in 64 bits: a
    // header may declare rows longer than a 32-bit program's address space.
    std::uint64_t rowBytes() const;
    // How far back the filters look for "the byte to the left": a whole pixel, at least a byte.
    int filterDistance() const { return bitsPerPixel() < 8 ? 1 : bitsPerPixel() / 8; }
};

// The header in an IHDR chunk's data; throws UnreadablePicture when it is not a valid one.
PngHeader parsePngHeader(std::span<const std::uint8_t> data);

// The IHDR chunk data for a non-interlaced picture with the given header.
std::array<std::uint8_t, kPngHeaderBytes> pngHeaderData(const PngHeader& header);
