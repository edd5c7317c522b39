#include "platform/tbitmap.h"

// Moves are defaulted; a moved-from bitmap holds nothing, so Empty() is true.
TBitmap::TBitmap() = default;
TBitmap::TBitmap(std::unique_ptr<Native> pixels)
    : native_(std::move(pixels)) {}
TBitmap::~TBitmap() = default;
TBitmap::TBitmap(TBitmap&& other) noexcept = default;
TBitmap& TBitmap::operator=(TBitmap&& other) noexcept = default;
