#pragma once

#include "picture/png/png_header.h"
#include "picture/png/png_pixel_mapping.h"

// Turns unfiltered PNG rows into the rows of the QImage the mapping names.
class PngRowConverter {
public:
    PngRowConverter(const PngHeader& header, const PngPixelMapping& mapping);

    // `samples` holds one unfiltered row; `pixels` is the image row it becomes.
    void convert(const uchar* samples, uchar* pixels) const {
        (this->*conversion_)(samples, pixels);
    }

private:
    using Conversion = void (PngRowConverter::*)(const uchar*, uchar*) const;
    Conversion chooseConversion() const;

    void copyBits(const uchar* samples, uchar* pixels) const;
    void lookUp(const uchar* samples, uchar* pixels) const;
    void fromGrey(const uchar* samples, uchar* pixels) const;
    void fromRgb(const uchar* samples, uchar* pixels) const;
    void fromGreyAlpha(const uchar* samples, uchar* pixels) const;
    void fromRgba(const uchar* samples, uchar* pixels) const;
    void fromSixteenBit(const uchar* samples, uchar* pixels) const;

    PngHeader header_;
    PngPixelMapping mapping_;
    Conversion conversion_;
};
