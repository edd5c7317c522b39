#pragma once

#include "picture/picture.h"
#include "platform/tbitmap.h"

// A bitmap over Qt: a picture, its pixels shared with copies until either changes.
struct QtBitmap : TBitmap::Native {
    explicit QtBitmap(Picture picture)
        : picture(std::move(picture)) {}

    int width() const override { return picture.pixels.width(); }
    int height() const override { return picture.pixels.height(); }

    Picture picture;
};

inline TBitmap bitmapOf(Picture picture) {
    return TBitmap(std::make_unique<QtBitmap>(std::move(picture)));
}

// The picture a bitmap holds; an empty one when it holds nothing.
inline Picture pictureOf(const TBitmap& bitmap) {
    const auto* native = static_cast<const QtBitmap*>(bitmap.native());
    return native ? native->picture : Picture{};
}
