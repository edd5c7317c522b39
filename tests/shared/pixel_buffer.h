#pragma once

// Pictures in plain memory for the scan's tests, laid out as PixelView describes: rows of
// 32-bit words, each followed by padding words the scan must leave as they are. A two-colour
// picture indexes black (0) and white (1).
#include "core/tcolor.h"
#include "picture/pixel_view.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::uint32_t kPaddingBits = 0xABABABABu;

// The 32-bit pixel of a colour: its channels, and `alpha` in bits 24-31.
constexpr std::uint32_t wordOf(TColor colour, std::uint32_t alpha = 0xFF) {
    return alpha << 24 | static_cast<std::uint32_t>(redOf(colour)) << 16 |
           static_cast<std::uint32_t>(greenOf(colour)) << 8 |
           static_cast<std::uint32_t>(blueOf(colour));
}

struct PixelBuffer {
    PixelView::Format format = PixelView::kWords;
    int width = 0;
    int height = 0;
    int strideWords = 0;
    std::vector<std::uint32_t> words; // each word kPaddingBits until written

    PixelBuffer(PixelView::Format format, int width, int height, int paddingWords)
        : format(format)
        , width(width)
        , height(height)
        , strideWords((format == PixelView::kWords ? width : (width + 31) / 32) + paddingWords)
        , words(std::size_t(strideWords) * std::size_t(height), kPaddingBits) {}

    PixelView view() {
        PixelView view;
        view.bits = reinterpret_cast<std::uint8_t*>(words.data());
        view.width = width;
        view.height = height;
        view.stride = std::ptrdiff_t(strideWords) * 4;
        view.format = format;
        view.colours[0] = rgbColour(0, 0, 0);
        view.colours[1] = rgbColour(255, 255, 255);
        return view;
    }

    std::uint32_t& word(int x, int y) { return words[std::size_t(y) * strideWords + x]; }

    int index(int x, int y) { return (byteOf(x, y) >> bitOf(x)) & 1; }
    void setIndex(int x, int y, int index) {
        byteOf(x, y) =
            static_cast<std::uint8_t>((byteOf(x, y) & ~(1 << bitOf(x))) | index << bitOf(x));
    }

    // A pixel's red, green and blue, whatever the format.
    TColor colourAt(int x, int y) {
        if (format == PixelView::kTwoColour)
            return index(x, y) ? rgbColour(255, 255, 255) : rgbColour(0, 0, 0);
        const std::uint32_t pixel = word(x, y);
        return rgbColour(int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF));
    }

private:
    // The leftmost pixel of a byte is its most significant bit.
    std::uint8_t& byteOf(int x, int y) {
        return reinterpret_cast<std::uint8_t*>(&words[std::size_t(y) * strideWords])[x / 8];
    }
    static int bitOf(int x) { return 7 - x % 8; }
};

// One row of 32-bit pixels, unpadded.
inline PixelBuffer wordRow(const std::vector<std::uint32_t>& pixels) {
    PixelBuffer row(PixelView::kWords, int(pixels.size()), pixels.empty() ? 0 : 1, 0);
    row.words = pixels;
    return row;
}

// One row of a two-colour picture from its pixels' indexes; the padding bits are 0.
inline PixelBuffer twoColourRow(const std::vector<int>& indexes) {
    PixelBuffer row(PixelView::kTwoColour, int(indexes.size()), 1, 0);
    row.words.assign(row.words.size(), 0);
    for (std::size_t x = 0; x < indexes.size(); ++x)
        row.setIndex(int(x), 0, indexes[x]);
    return row;
}
