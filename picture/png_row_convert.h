#pragma once

#include "picture/png_header.h"
#include "picture/png_target.h"

// Turns unfiltered PNG rows into the rows of the QImage the target names.
class PngRowConverter {
public:
    PngRowConverter(const PngHeader& header, const PngTarget& target);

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
    PngTarget target_;
    Conversion conversion_;
};
