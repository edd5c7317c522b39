#pragma once

#include "picture/png/png_header.h"
#include "picture/png/png_pixel_mapping.h"

// Turns unfiltered PNG rows into the raster rows of the format the mapping names.
class PngRowConverter {
public:
    PngRowConverter(const PngHeader& header, const PngPixelMapping& mapping);

    // `samples` holds one unfiltered row; `pixels` is the image row it becomes.
    void convert(const std::uint8_t* samples, std::uint8_t* pixels) const {
        (this->*conversion_)(samples, pixels);
    }

private:
    using Conversion = void (PngRowConverter::*)(const std::uint8_t*, std::uint8_t*) const;
    Conversion chooseConversion() const;

    void copyBits(const std::uint8_t* samples, std::uint8_t* pixels) const;
    void lookUp(const std::uint8_t* samples, std::uint8_t* pixels) const;
    void fromGrey(const std::uint8_t* samples, std::uint8_t* pixels) const;
    void fromRgb(const std::uint8_t* samples, std::uint8_t* pixels) const;
    void fromGreyAlpha(const std::uint8_t* samples, std::uint8_t* pixels) const;
    void fromRgba(const std::uint8_t* samples, std::uint8_t* pixels) const;
    void fromSixteenBit(const std::uint8_t* samples, std::uint8_t* pixels) const;

    PngHeader header_;
    PngPixelMapping mapping_;
    Conversion conversion_;
};
