/*
 * Converts between PNG sample byte orders and in-memory BGRA pixels with Highway. The file is
 * compiled once per SIMD target through foreach_target, and each pass defines the kernels in that
 * target's namespace. The HWY_ONCE part is compiled once; it exports a table of the per-target
 * kernels and defines the plain wrappers. Those wrappers dispatch at run time to the best target
 * the processor supports.
 */
#include "picture/png/pixel_kernels.h"

#undef HWY_TARGET_INCLUDE
// foreach_target re-includes the file named here, so it must name this file itself.
#define HWY_TARGET_INCLUDE "picture/png/pixel_kernels.cpp"
#include <hwy/foreach_target.h> // before highway.h: compiles this file once per target

#include <hwy/highway.h>

// Applies the current target's compiler attributes to everything up to HWY_AFTER_NAMESPACE.
HWY_BEFORE_NAMESPACE();
namespace pixel_kernels::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using Bytes = hn::ScalableTag<uint8_t>;
using ByteVector = hn::Vec<Bytes>;

// Converts `count` pixels: `block(i)` the `Lanes` pixels from pixel i on, `pixel(i)` one pixel,
// for the few left at the end. Lambdas need HWY_ATTR to be compiled for the current target.
template <class Block, class Pixel>
void convertPixels(std::size_t count, Block block, Pixel pixel) {
    // Each kernel moves one byte lane per pixel in each channel vector, so lanes also counts the
    // pixels per block. With 16 lanes and count 37, blocks cover pixels 0 to 31 and pixels 32 to
    // 36 go one at a time.
    const std::size_t lanes = hn::Lanes(Bytes());
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        block(i);
    for (; i < count; ++i)
        pixel(i);
}

// Writes one pixel's three colour bytes in the opposite order: RGB to BGR or BGR to RGB.
inline void reverseColour(const std::uint8_t* from, std::uint8_t* to) {
    to[0] = from[2], to[1] = from[1], to[2] = from[0];
}

void RgbToBgra(const std::uint8_t* rgb, std::uint8_t* bgra, std::size_t count) {
    const Bytes d;
    // The alpha vector stored for every block, since RGB and grey samples carry no alpha.
    const ByteVector opaque = hn::Set(d, 0xFF);
    convertPixels(
        count,
        [&](std::size_t i) HWY_ATTR {
            ByteVector r, g, b;
            // Reads 3 × lanes bytes and splits them into one vector per channel.
            hn::LoadInterleaved3(d, rgb + 3 * i, r, g, b);
            // Interleaving in the order B, G, R, A gives the little-endian Argb layout.
            hn::StoreInterleaved4(b, g, r, opaque, d, bgra + 4 * i);
        },
        [&](std::size_t i) {
            reverseColour(rgb + 3 * i, bgra + 4 * i);
            bgra[4 * i + 3] = 0xFF;
        });
}

void GreyToBgra(const std::uint8_t* grey, std::uint8_t* bgra, std::size_t count) {
    const Bytes d;
    const ByteVector opaque = hn::Set(d, 0xFF);
    convertPixels(
        count,
        [&](std::size_t i) HWY_ATTR {
            const ByteVector level = hn::LoadU(d, grey + i);
            // One grey byte becomes all three colour channels of a pixel.
            hn::StoreInterleaved4(level, level, level, opaque, d, bgra + 4 * i);
        },
        [&](std::size_t i) {
            std::uint8_t* to = bgra + 4 * i;
            to[0] = to[1] = to[2] = grey[i], to[3] = 0xFF;
        });
}

void GreyAlphaToBgra(const std::uint8_t* greyAlpha, std::uint8_t* bgra, std::size_t count) {
    const Bytes d;
    convertPixels(
        count,
        [&](std::size_t i) HWY_ATTR {
            ByteVector level, alpha;
            hn::LoadInterleaved2(d, greyAlpha + 2 * i, level, alpha);
            hn::StoreInterleaved4(level, level, level, alpha, d, bgra + 4 * i);
        },
        [&](std::size_t i) {
            std::uint8_t* to = bgra + 4 * i;
            to[0] = to[1] = to[2] = greyAlpha[2 * i], to[3] = greyAlpha[2 * i + 1];
        });
}

void SwapRedAndBlue(const std::uint8_t* source, std::uint8_t* swapped, std::size_t count) {
    const Bytes d;
    convertPixels(
        count,
        [&](std::size_t i) HWY_ATTR {
            ByteVector first, second, third, fourth;
            hn::LoadInterleaved4(d, source + 4 * i, first, second, third, fourth);
            // Storing the third vector first swaps bytes 0 and 2 and keeps 1 and 3, so one kernel
            // serves RGBA to BGRA and back.
            hn::StoreInterleaved4(third, second, first, fourth, d, swapped + 4 * i);
        },
        [&](std::size_t i) {
            reverseColour(source + 4 * i, swapped + 4 * i);
            swapped[4 * i + 3] = source[4 * i + 3];
        });
}

void BgraToRgb(const std::uint8_t* bgra, std::uint8_t* rgb, std::size_t count) {
    const Bytes d;
    convertPixels(
        count,
        [&](std::size_t i) HWY_ATTR {
            ByteVector b, g, r, a;
            hn::LoadInterleaved4(d, bgra + 4 * i, b, g, r, a);
            // The alpha vector is loaded only to split the pixels; it is not stored.
            hn::StoreInterleaved3(r, g, b, d, rgb + 3 * i);
        },
        [&](std::size_t i) { reverseColour(bgra + 4 * i, rgb + 3 * i); });
}

} // namespace pixel_kernels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pixel_kernels {
// Builds the table of per-target versions that HWY_DYNAMIC_DISPATCH indexes.
HWY_EXPORT(RgbToBgra);
HWY_EXPORT(GreyToBgra);
HWY_EXPORT(GreyAlphaToBgra);
HWY_EXPORT(SwapRedAndBlue);
HWY_EXPORT(BgraToRgb);
} // namespace pixel_kernels

// The dispatch macros name the exported functions unqualified; with only the static target
// they name its namespace, pixel_kernels::N_<target>.
using namespace pixel_kernels;

void rgbToBgra(const std::uint8_t* rgb, std::uint8_t* bgra, std::size_t count) {
    // Calls the version for the best target, among those compiled in, that the running processor
    // supports.
    HWY_DYNAMIC_DISPATCH(RgbToBgra)(rgb, bgra, count);
}

void greyToBgra(const std::uint8_t* grey, std::uint8_t* bgra, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(GreyToBgra)(grey, bgra, count);
}

void greyAlphaToBgra(const std::uint8_t* greyAlpha, std::uint8_t* bgra, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(GreyAlphaToBgra)(greyAlpha, bgra, count);
}

void swapRedAndBlue(const std::uint8_t* source, std::uint8_t* swapped, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(SwapRedAndBlue)(source, swapped, count);
}

void bgraToRgb(const std::uint8_t* bgra, std::uint8_t* rgb, std::size_t count) {
    HWY_DYNAMIC_DISPATCH(BgraToRgb)(bgra, rgb, count);
}
#endif
