/*
 * Turns one unfiltered PNG row into one raster row. The constructor picks a single conversion from
 * the header and mapping, and convert calls it through a member pointer for every row. Mono
 * rasters copy the row's bits. Palette and low-depth grey rows go through the mapping's lookup
 * table. Other 8-bit layouts go to the pixel kernels. Every 16-bit layout goes through one loop
 * that rounds samples to 8 bits and applies the tRNS key.
 */
#include "picture/png/png_row_convert.h"

#include "picture/png/pixel_kernels.h"
#include "picture/png/png_format.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the pixel kernels write Argb words as the bytes B, G, R, A");

namespace {

std::uint16_t sampleAt(const std::uint8_t* bigEndian) {
    return png::loadBigEndian16(bigEndian);
}

// round(sample / 257): the 8-bit value nearest a 16-bit one, as Qt converts.
std::uint8_t toEightBit(std::uint16_t sample) {
    // The product stays below 2^24, so it fits in unsigned. Worked values: 128 gives (32640 +
    // 32895) >> 16 = 0, matching 128/257 = 0.498; 129 gives 65790 >> 16 = 1; 65535 gives 255.
    return std::uint8_t((sample * 255u + 32895u) >> 16);
}

} // namespace

// conversion_ is declared after header_ and mapping_, so both are set by the time chooseConversion
// reads them. The mapping is held by value, lookup table and palette included.
PngRowConverter::PngRowConverter(const PngHeader& header, const PngPixelMapping& mapping)
    : header_(header)
    , mapping_(mapping)
    , conversion_(chooseConversion()) {}

PngRowConverter::Conversion PngRowConverter::chooseConversion() const {
    // Tested before the bit depth: a Mono raster takes the row's bits as they are, whatever the
    // colour type.
    if (mapping_.format == RasterFormat::Mono)
        return &PngRowConverter::copyBits;
    if (header_.bitDepth == 16)
        return &PngRowConverter::fromSixteenBit;
    switch (header_.colourType) {
    case png::ColourType::Palette:
        return &PngRowConverter::lookUp;
    case png::ColourType::Grey:
        // Only opaque 8-bit grey uses the kernel. Argb32 grey, and grey below 8 bits, take each
        // pixel from the lookup table.
        return header_.bitDepth == 8 && mapping_.format == RasterFormat::Rgb32
                   ? &PngRowConverter::fromGrey
                   : &PngRowConverter::lookUp;
    case png::ColourType::Rgb:
        return &PngRowConverter::fromRgb;
    case png::ColourType::GreyAlpha:
        return &PngRowConverter::fromGreyAlpha;
    case png::ColourType::Rgba:
        // Rgba leaves the switch, so the return after it also covers any value the cases do not
        // name.
        break;
    }
    return &PngRowConverter::fromRgba;
}

// PNG packs one-bit pixels most significant bit first, as Mono rasters do. The bits past the
// last pixel are cleared.
void PngRowConverter::copyBits(const std::uint8_t* samples, std::uint8_t* pixels) const {
    const std::size_t length = std::size_t(header_.rowBytes());
    std::memcpy(pixels, samples, length);
    // With width 10, usedBits is 2 and the mask truncates to 0xC0, keeping the last byte's two
    // leading pixels. Widths that are multiples of 8 leave the byte whole.
    if (const int usedBits = int(header_.width % 8))
        pixels[length - 1] &= std::uint8_t(0xFF00u >> usedBits);
}

void PngRowConverter::lookUp(const std::uint8_t* samples, std::uint8_t* pixels) const {
    auto* out = reinterpret_cast<Argb*>(pixels);
    const unsigned depth = unsigned(header_.bitDepth);
    if (depth == 8) {
        for (std::uint32_t x = 0; x < header_.width; ++x)
            out[x] = mapping_.lookup[samples[x]];
        return;
    }
    const unsigned mask = (1u << depth) - 1;
    // With depth 2 and x = 5: bit = 10, so byte 1 is shifted right by 8 - 2 - 2 = 4 and masked
    // with 3.
    for (std::uint32_t x = 0; x < header_.width; ++x) {
        const std::size_t bit = std::size_t(x) * depth;
        out[x] = mapping_.lookup[(samples[bit / 8] >> (8 - depth - bit % 8)) & mask];
    }
}

void PngRowConverter::fromGrey(const std::uint8_t* samples, std::uint8_t* pixels) const {
    greyToBgra(samples, pixels, header_.width);
}

// Without a key every pixel is opaque; with one, pixels whose stored samples equal it are
// transparent. A key beyond the bit depth matches nothing (libpng compares its low byte).
void PngRowConverter::fromRgb(const std::uint8_t* samples, std::uint8_t* pixels) const {
    rgbToBgra(samples, pixels, header_.width);
    if (!mapping_.key)
        return;
    const std::array<std::uint16_t, 3>& key = *mapping_.key;
    auto* out = reinterpret_cast<Argb*>(pixels);
    for (std::uint32_t x = 0; x < header_.width; ++x, samples += 3) {
        // Clearing the top byte sets alpha to 0 and keeps the colour.
        if (samples[0] == key[0] && samples[1] == key[1] && samples[2] == key[2])
            out[x] &= 0x00FFFFFFu;
    }
}

void PngRowConverter::fromGreyAlpha(const std::uint8_t* samples, std::uint8_t* pixels) const {
    greyAlphaToBgra(samples, pixels, header_.width);
}

void PngRowConverter::fromRgba(const std::uint8_t* samples, std::uint8_t* pixels) const {
    swapRedAndBlue(samples, pixels, header_.width);
}

// Any 16-bit layout: grey or RGB, with or without alpha or a key, each sample rounded to 8 bits.
void PngRowConverter::fromSixteenBit(const std::uint8_t* samples, std::uint8_t* pixels) const {
    const int channels = header_.samplesPerPixel();
    const bool colour = channels >= 3;
    // Grey-alpha (2 channels) puts alpha at byte 2, RGBA (4) at byte 6. Grey and RGB have none.
    const int alphaOffset = channels % 2 == 0 ? 2 * (channels - 1) : -1;
    const int greenOffset = colour ? 2 : 0;
    // For grey, green and blue read the grey sample too, so red, green and blue come out equal.
    // The key then checks only its first value.
    const int blueOffset = colour ? 4 : 0;
    auto* out = reinterpret_cast<Argb*>(pixels);
    for (std::uint32_t x = 0; x < header_.width; ++x, samples += 2 * channels) {
        const std::uint16_t red = sampleAt(samples);
        const std::uint16_t green = sampleAt(samples + greenOffset);
        const std::uint16_t blue = sampleAt(samples + blueOffset);
        const bool keyed = mapping_.key && red == (*mapping_.key)[0] &&
                           (!colour || (green == (*mapping_.key)[1] && blue == (*mapping_.key)[2]));
        const int alpha =
            keyed ? 0 : (alphaOffset < 0 ? 0xFF : toEightBit(sampleAt(samples + alphaOffset)));
        out[x] = argb(toEightBit(red), toEightBit(green), toEightBit(blue), alpha);
    }
}
