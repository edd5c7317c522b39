#include "picture/png/png_encoding.h"

#include "picture/png/pixel_kernels.h"

#include <cstring>

namespace {

bool isBlackThenWhite(const std::array<Argb, 2>& colours) {
    return colours == std::array<Argb, 2>{0xFF000000u, 0xFFFFFFFFu};
}

} // namespace

PngEncoding::PngEncoding(const Raster& pixels, std::span<const Argb> palette)
    : pixels_(pixels) {
    header_.width = pixels_.shape.width;
    header_.height = pixels_.shape.height;
    if (pixels_.shape.format == RasterFormat::Mono) {
        encodeMono();
        return;
    }
    if (!palette.empty())
        index_ = extendPalette(pixels_, palette);
    if (index_)
        encodeIndexed(*index_);
    else
        encodeTruecolour();
}

// Up costs next to nothing and suits both screenshots and photographs: deflated at ISA-L level 1,
// an 8K text screenshot came out 1.14 times and a photograph 1.25 times the size libpng's
// defaults give (Paeth: 1.12 and 1.10 for far more work; no filter: 1.03 but 2.7).
void PngEncoding::encodeTruecolour() {
    const bool alpha = pixels_.shape.format == RasterFormat::Argb32;
    header_.colourType = alpha ? png::ColourType::Rgba : png::ColourType::Rgb;
    header_.bitDepth = 8;
    filter_ = png::Filter::Up;
}

void PngEncoding::encodeMono() {
    header_.bitDepth = 1;
    const std::array<Argb, 2>& colours = pixels_.shape.monoColours;
    if (isBlackThenWhite(colours)) {
        header_.colourType = png::ColourType::Grey;
        return;
    }
    header_.colourType = png::ColourType::Palette;
    setPalette(colours);
}

void PngEncoding::encodeIndexed(const PaletteIndex& index) {
    header_.colourType = png::ColourType::Palette;
    header_.bitDepth = 8;
    setPalette(index.entries());
}

// tRNS stops after the last entry that is not opaque.
void PngEncoding::setPalette(std::span<const Argb> entries) {
    std::size_t translucentEnd = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        paletteData_.insert(paletteData_.end(),
                            {std::uint8_t(redOf(entries[i])), std::uint8_t(greenOf(entries[i])),
                             std::uint8_t(blueOf(entries[i]))});
        if (alphaOf(entries[i]) != 0xFF)
            translucentEnd = i + 1;
    }
    for (std::size_t i = 0; i < translucentEnd; ++i)
        transparencyData_.push_back(std::uint8_t(alphaOf(entries[i])));
}

void PngEncoding::packRow(int y, std::uint8_t* samples) const {
    const std::uint8_t* line = pixels_.row(std::uint32_t(y));
    if (index_)
        return packIndices(y, samples);
    if (header_.colourType == png::ColourType::Rgb)
        return bgraToRgb(line, samples, header_.width);
    if (header_.colourType == png::ColourType::Rgba)
        return swapRedAndBlue(line, samples, header_.width);
    packBits(line, samples);
}

// A two-colour row as it is stored; the bits past the last pixel of its last byte, which
// nothing in the picture sets, are cleared, so the same picture always gives the same bytes.
void PngEncoding::packBits(const std::uint8_t* line, std::uint8_t* samples) const {
    const std::size_t bytes = std::size_t(header_.rowBytes());
    std::memcpy(samples, line, bytes);
    if (const std::uint32_t usedBits = header_.width % 8)
        samples[bytes - 1] &= std::uint8_t(0xFF00 >> usedBits);
}

void PngEncoding::packIndices(int y, std::uint8_t* samples) const {
    const auto* line = reinterpret_cast<const Argb*>(pixels_.row(std::uint32_t(y)));
    const bool opaque = pixels_.shape.format == RasterFormat::Rgb32;
    std::optional<Argb> previous;
    std::uint8_t index = 0;
    for (std::uint32_t x = 0; x < header_.width; ++x) {
        if (previous != line[x]) {
            previous = line[x];
            index = std::uint8_t(index_->indexOf(paletteColourOf(line[x], opaque)));
        }
        samples[x] = index;
    }
}
