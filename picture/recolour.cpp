#include "picture/recolour.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

// Four pixels as one vector: explicit vector code for every target gcc and clang know
// (SSE2 on x86-64, NEON on ARM), so the speed does not hang on the optimiser's choices.
using Words = std::uint32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

Words load(const std::uint32_t* words) {
    Words vector;
    std::memcpy(&vector, words, sizeof vector);
    return vector;
}

void store(std::uint32_t* words, Words vector) {
    std::memcpy(words, &vector, sizeof vector);
}

bool anySet(Words mask) {
    using Halves = std::uint64_t __attribute__((vector_size(16)));
    const auto halves = reinterpret_cast<Halves>(mask);
    return (halves[0] | halves[1]) != 0;
}

// The words of one span whose colour bits are `from` take `to`'s, their alpha kept. Sixteen
// pixels are compared before anything is written, so a stretch without a match is only read.
// The four vectors are named one by one: in an array, gcc -O2 keeps them on the stack.
void recolourSpan(std::uint32_t* words, int count, std::uint32_t from, std::uint32_t to) {
    const Words colourBits = Words{} + kColourBits;
    const Words wanted = Words{} + from;
    const Words newColour = Words{} + to;
    const auto matches = [&](Words pixels) {
        return reinterpret_cast<Words>((pixels & colourBits) == wanted);
    };
    const auto recoloured = [&](Words pixels, Words match) {
        return (((pixels & ~colourBits) | newColour) & match) | (pixels & ~match);
    };
    int i = 0;
    for (; i + 4 * kLanes <= count; i += 4 * kLanes) {
        std::uint32_t* at = words + i;
        const Words a = load(at), b = load(at + kLanes), c = load(at + 2 * kLanes),
                    d = load(at + 3 * kLanes);
        const Words ma = matches(a), mb = matches(b), mc = matches(c), md = matches(d);
        if (!anySet(ma | mb | mc | md))
            continue;
        store(at, recoloured(a, ma));
        store(at + kLanes, recoloured(b, mb));
        store(at + 2 * kLanes, recoloured(c, mc));
        store(at + 3 * kLanes, recoloured(d, md));
    }
    for (; i < count; ++i)
        if ((words[i] & kColourBits) == from)
            words[i] = (words[i] & ~kColourBits) | to;
}

void recolourWords(const PixelView& pixels, std::uint32_t from, std::uint32_t to,
                   const TickSource& ticks, const ProgressSink& progress) {
    ProgressPacer pacer(ticks, progress);
    const int width = pixels.width;
    const int height = pixels.height;
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(pixels.row(row));
        for (int start = 0; start < width; start += kPixelsPerClockCheck) {
            pacer.check(row, height);
            recolourSpan(line + start, std::min(kPixelsPerClockCheck, width - start), from, to);
        }
    }
}

std::int64_t squaredDistance(TColor a, TColor b) {
    const std::int64_t red = redOf(a) - redOf(b);
    const std::int64_t green = greenOf(a) - greenOf(b);
    const std::int64_t blue = blueOf(a) - blueOf(b);
    return red * red + green * green + blue * blue;
}

// Every pixel of a two-colour picture holds index 0 or 1; the pixels whose colour is `picked`
// take the index nearer `replacement` (0 on a tie). Whenever anything changes, every pixel ends
// up with that index (the others held it already, or matched too), so the rows are filled with
// it a byte at a time, leaving the padding bits of each row alone.
void recolourTwoColours(const PixelView& pixels, TColor picked, TColor replacement) {
    const TColor(&colours)[2] = pixels.colours;
    const int target =
        squaredDistance(colours[1], replacement) < squaredDistance(colours[0], replacement) ? 1 : 0;
    const bool matches[2] = {colours[0] == picked, colours[1] == picked};
    if (!matches[1 - target])
        return; // nothing matches, or only the pixels that already hold the target
    const std::uint8_t fill = target ? 0xFF : 0x00;
    const int wholeBytes = pixels.width / 8;
    const int restBits = pixels.width % 8;
    const auto restMask = static_cast<std::uint8_t>(0xFF00 >> restBits);
    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* line = pixels.row(y);
        std::fill(line, line + wholeBytes, fill);
        if (restBits)
            line[wholeBytes] =
                static_cast<std::uint8_t>((line[wholeBytes] & ~restMask) | (fill & restMask));
    }
}

// The colour bits of a 32-bit pixel that holds the colour.
constexpr std::uint32_t wordOf(TColor colour) {
    return static_cast<std::uint32_t>(redOf(colour)) << 16 |
           static_cast<std::uint32_t>(greenOf(colour)) << 8 |
           static_cast<std::uint32_t>(blueOf(colour));
}

} // namespace

void recolour(const PixelView& pixels, TColor picked, TColor replacement, const TickSource& ticks,
              const ProgressSink& progress) {
    if (picked.bits() > kColourBits)
        return; // CLR_INVALID: no pixel holds it
    if (pixels.format == PixelView::kTwoColour) {
        // A fill takes milliseconds even for the largest pictures: no progress to show.
        recolourTwoColours(pixels, picked, replacement);
        return;
    }
    recolourWords(pixels, wordOf(picked), wordOf(replacement), ticks, progress);
}
