/*
 * Parses and writes the IHDR chunk's 13 data bytes and derives row sizes from the header. Parsing
 * rejects unknown colour types before casting to the enum, then checks dimensions, depth for the
 * type, and the method bytes. Writing emits only width, height, depth and colour type.
 */
#include "picture/png/png_header.h"

#include "picture/picture_errors.h"
#include "picture/png/png_format.h"

namespace {

// Only depths the PNG format allows for each colour type pass, for example 16 for RGB but not 4.
bool isAllowedDepth(png::ColourType type, int depth) {
    switch (type) {
    case png::ColourType::Grey:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case png::ColourType::Palette:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case png::ColourType::Rgb:
    case png::ColourType::GreyAlpha:
    case png::ColourType::Rgba:
        return depth == 8 || depth == 16;
    }
    return false;
}

bool isKnownColourType(std::uint8_t type) {
    return type == 0 || type == 2 || type == 3 || type == 4 || type == 6;
}

bool isValidDimension(std::uint32_t length) {
    return length > 0 && length <= png::kMaxLength;
}

} // namespace

int PngHeader::samplesPerPixel() const {
    switch (colourType) {
    case png::ColourType::Grey:
    case png::ColourType::Palette:
        return 1;
    case png::ColourType::GreyAlpha:
        return 2;
    case png::ColourType::Rgb:
        return 3;
    case png::ColourType::Rgba:
        return 4;
    }
    // Reached only if colourType holds a value outside the enum.
    return 1;
}

std::uint64_t PngHeader::rowBytes() const {
    // Rounds bits up to whole bytes. For width 5 at palette depth 2, that is 10 bits and (10 + 7)
    // / 8 = 2 bytes.
    return (std::uint64_t(width) * std::uint64_t(bitsPerPixel()) + 7) / 8;
}

PngHeader parsePngHeader(std::span<const std::uint8_t> data) {
    if (data.size() != kPngHeaderBytes || !isKnownColourType(data[9]))
        throw UnreadablePicture();
    PngHeader header;
    header.width = png::loadBigEndian32(data.data());
    header.height = png::loadBigEndian32(data.data() + 4);
    header.bitDepth = data[8];
    header.colourType = png::ColourType(data[9]);
    const std::uint8_t compression = data[10], filtering = data[11], interlace = data[12];
    header.interlaced = interlace == 1;
    // Compression and filter method must be 0, interlace 0 or 1, and each dimension between 1 and
    // 2^31 − 1.
    if (!isValidDimension(header.width) || !isValidDimension(header.height) ||
        !isAllowedDepth(header.colourType, header.bitDepth) || compression != 0 || filtering != 0 ||
        interlace > 1)
        throw UnreadablePicture();
    return header;
}

std::array<std::uint8_t, kPngHeaderBytes> pngHeaderData(const PngHeader& header) {
    // The array starts zeroed, so compression, filter and interlace bytes stay 0, which means
    // non-interlaced.
    std::array<std::uint8_t, kPngHeaderBytes> data{};
    png::storeBigEndian32(header.width, data.data());
    png::storeBigEndian32(header.height, data.data() + 4);
    data[8] = std::uint8_t(header.bitDepth);
    data[9] = std::uint8_t(header.colourType);
    return data;
}
