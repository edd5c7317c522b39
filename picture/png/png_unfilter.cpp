#include "picture/png/png_unfilter.h"

#include "picture/picture_errors.h"
#include "picture/png/png_format.h"

#include <cstdlib>
#include <cstring>

namespace png_unfilter {
// Undoes Sub, Average or Paeth a byte at a time; defined once, below.
void unfilterBytewise(png::Filter filter, std::span<std::uint8_t> row, const std::uint8_t* above,
                      int distance);
} // namespace png_unfilter

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "picture/png/png_unfilter.cpp"
#include <hwy/foreach_target.h> // before highway.h: compiles this file once per target

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace png_unfilter::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// Single-lane vectors cannot hold a pixel.
void UnfilterPixels(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above,
                    std::size_t length, int distance) {
    unfilterBytewise(png::Filter(filter), {row, length}, above, distance);
}
#else
// One pixel of up to 8 bytes, a byte in each 16-bit lane: Sub, Average and Paeth depend on the
// pixel to the left, so a row is undone a pixel at a time with all its bytes at once.
using PixelTag = hn::Full128<int16_t>;
using Pixel = hn::Vec<PixelTag>;
using PackedTag = hn::Full64<uint8_t>;

HWY_INLINE Pixel loadPixel(const std::uint8_t* bytes) {
    return hn::PromoteTo(PixelTag(), hn::LoadU(PackedTag(), bytes));
}

template <int kDistance> HWY_INLINE void storePixel(Pixel pixel, std::uint8_t* bytes) {
    const hn::Full64<uint64_t> word;
    const uint64_t packed = hn::GetLane(hn::BitCast(word, hn::DemoteTo(PackedTag(), pixel)));
    std::memcpy(bytes, &packed, kDistance);
}

struct Sub {
    HWY_INLINE Pixel operator()(Pixel left, Pixel, Pixel) const { return left; }
};

struct Average {
    HWY_INLINE Pixel operator()(Pixel left, Pixel up, Pixel) const {
        return hn::ShiftRight<1>(hn::Add(left, up));
    }
};

// The neighbour nearest to left + up - upLeft, preferring left, then up.
struct Paeth {
    HWY_INLINE Pixel operator()(Pixel left, Pixel up, Pixel upLeft) const {
        const Pixel towardsUp = hn::Sub(up, upLeft);
        const Pixel towardsLeft = hn::Sub(left, upLeft);
        const Pixel fromLeft = hn::Abs(towardsUp);
        const Pixel fromUp = hn::Abs(towardsLeft);
        const Pixel fromUpLeft = hn::Abs(hn::Add(towardsUp, towardsLeft));
        const Pixel nearest = hn::Min(hn::Min(fromLeft, fromUp), fromUpLeft);
        const Pixel upOrUpLeft = hn::IfThenElse(hn::Eq(nearest, fromUp), up, upLeft);
        return hn::IfThenElse(hn::Eq(nearest, fromLeft), left, upOrUpLeft);
    }
};

template <int kDistance, class Predictor>
HWY_INLINE void unfilterWithPredictor(std::uint8_t* row, const std::uint8_t* above,
                                      std::size_t length) {
    const Pixel byteMask = hn::Set(PixelTag(), 0xFF);
    Pixel left = hn::Zero(PixelTag());
    Pixel upLeft = left;
    for (std::size_t i = 0; i < length; i += kDistance) {
        const Pixel up = loadPixel(above + i);
        left = hn::And(hn::Add(loadPixel(row + i), Predictor()(left, up, upLeft)), byteMask);
        upLeft = up;
        storePixel<kDistance>(left, row + i);
    }
}

template <int kDistance>
void unfilterWithDistance(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above,
                          std::size_t length) {
    switch (png::Filter(filter)) {
    case png::Filter::Sub:
        return unfilterWithPredictor<kDistance, Sub>(row, above, length);
    case png::Filter::Average:
        return unfilterWithPredictor<kDistance, Average>(row, above, length);
    default:
        return unfilterWithPredictor<kDistance, Paeth>(row, above, length);
    }
}

// Sub, Average or Paeth for pixels of 3, 4, 6 or 8 bytes.
void UnfilterPixels(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above,
                    std::size_t length, int distance) {
    switch (distance) {
    case 3:
        return unfilterWithDistance<3>(filter, row, above, length);
    case 4:
        return unfilterWithDistance<4>(filter, row, above, length);
    case 6:
        return unfilterWithDistance<6>(filter, row, above, length);
    default:
        return unfilterWithDistance<8>(filter, row, above, length);
    }
}

#endif

void UnfilterUp(std::uint8_t* row, const std::uint8_t* above, std::size_t length) {
    const hn::ScalableTag<uint8_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= length; i += lanes)
        hn::StoreU(hn::Add(hn::LoadU(d, row + i), hn::LoadU(d, above + i)), d, row + i);
    for (; i < length; ++i)
        row[i] = std::uint8_t(row[i] + above[i]);
}

} // namespace png_unfilter::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace png_unfilter {
HWY_EXPORT(UnfilterPixels);
HWY_EXPORT(UnfilterUp);

namespace {

// Rows of one- and two-byte pixels are undone a byte at a time.
void unfilterSub(std::span<std::uint8_t> row, int distance) {
    for (std::size_t i = distance; i < row.size(); ++i)
        row[i] = std::uint8_t(row[i] + row[i - distance]);
}

void unfilterAverage(std::span<std::uint8_t> row, const std::uint8_t* above, int distance) {
    for (std::size_t i = 0; i < std::size_t(distance); ++i)
        row[i] = std::uint8_t(row[i] + above[i] / 2);
    for (std::size_t i = distance; i < row.size(); ++i)
        row[i] = std::uint8_t(row[i] + (row[i - distance] + above[i]) / 2);
}

// Written without branches: which neighbour wins is unpredictable in photographs.
int paethPredictor(int left, int up, int upLeft) {
    const int towardsUp = up - upLeft;
    const int towardsLeft = left - upLeft;
    const int fromLeft = std::abs(towardsUp);
    const int fromUp = std::abs(towardsLeft);
    const int fromUpLeft = std::abs(towardsUp + towardsLeft);
    const int leftOrUp = fromUp < fromLeft ? up : left;
    return fromUpLeft < std::min(fromLeft, fromUp) ? upLeft : leftOrUp;
}

void unfilterPaeth(std::span<std::uint8_t> row, const std::uint8_t* above, int distance) {
    for (std::size_t i = 0; i < std::size_t(distance); ++i)
        row[i] = std::uint8_t(row[i] + above[i]);
    for (std::size_t i = distance; i < row.size(); ++i)
        row[i] =
            std::uint8_t(row[i] + paethPredictor(row[i - distance], above[i], above[i - distance]));
}

} // namespace

void unfilterBytewise(png::Filter filter, std::span<std::uint8_t> row, const std::uint8_t* above,
                      int distance) {
    if (filter == png::Filter::Sub)
        unfilterSub(row, distance);
    else if (filter == png::Filter::Average)
        unfilterAverage(row, above, distance);
    else
        unfilterPaeth(row, above, distance);
}

} // namespace png_unfilter

// The dispatch macros name the exported functions unqualified; with only the static target
// they name its namespace, png_unfilter::N_<target>.
using namespace png_unfilter;

void unfilterPngRow(std::uint8_t filter, std::span<std::uint8_t> row, const std::uint8_t* above,
                    int distance) {
    using png::Filter;
    if (filter >= png::kFilterCount)
        throw UnreadablePicture();
    if (Filter(filter) == Filter::None)
        return;
    if (Filter(filter) == Filter::Up)
        return HWY_DYNAMIC_DISPATCH(UnfilterUp)(row.data(), above, row.size());
    if (distance <= 2)
        return png_unfilter::unfilterBytewise(Filter(filter), row, above, distance);
    HWY_DYNAMIC_DISPATCH(UnfilterPixels)
    (filter, row.data(), above, row.size(), distance);
}
#endif
