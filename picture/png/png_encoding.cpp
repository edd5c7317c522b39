#include "picture/png/png_encoding.h"

#include "picture/png/pixel_kernels.h"

#include <cstring>

namespace {

bool isBlackThenWhite(const QList<QRgb>& colours) {
    return colours == QList<QRgb>{0xFF000000u, 0xFFFFFFFFu};
}

// Pictures outside the working formats (none should arrive) go out as the nearest one.
QImage inWorkingFormat(const QImage& pixels) {
    switch (pixels.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return pixels;
    case QImage::Format_Mono:
        if (pixels.colorCount() == 2)
            return pixels;
        break;
    default:
        break;
    }
    return pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32
                                                           : QImage::Format_RGB32);
}

} // namespace

PngEncoding::PngEncoding(const Picture& picture)
    : pixels_(inWorkingFormat(picture.pixels)) {
    header_.width = std::uint32_t(pixels_.width());
    header_.height = std::uint32_t(pixels_.height());
    if (pixels_.format() == QImage::Format_Mono) {
        encodeMono();
        return;
    }
    if (!picture.palette.isEmpty())
        index_ = extendPalette(pixels_, picture.palette);
    if (index_)
        encodeIndexed(*index_);
    else
        encodeTruecolour();
}

// Up costs next to nothing and suits both screenshots and photographs: deflated at ISA-L level 1,
// an 8K text screenshot came out 1.14 times and a photograph 1.25 times the size libpng's
// defaults give (Paeth: 1.12 and 1.10 for far more work; no filter: 1.03 but 2.7).
void PngEncoding::encodeTruecolour() {
    const bool alpha = pixels_.format() == QImage::Format_ARGB32;
    header_.colourType = alpha ? png::ColourType::Rgba : png::ColourType::Rgb;
    header_.bitDepth = 8;
    filter_ = png::Filter::Up;
}

void PngEncoding::encodeMono() {
    header_.bitDepth = 1;
    const QList<QRgb> colours = pixels_.colorTable();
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
void PngEncoding::setPalette(const QList<QRgb>& entries) {
    qsizetype translucentEnd = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const char rgb[] = {char(qRed(entries[i])), char(qGreen(entries[i])),
                            char(qBlue(entries[i]))};
        paletteData_.append(rgb, sizeof rgb);
        if (qAlpha(entries[i]) != 0xFF)
            translucentEnd = i + 1;
    }
    for (qsizetype i = 0; i < translucentEnd; ++i)
        transparencyData_.append(char(qAlpha(entries[i])));
}

void PngEncoding::packRow(int y, uchar* samples) const {
    const uchar* line = pixels_.constScanLine(y);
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
void PngEncoding::packBits(const uchar* line, uchar* samples) const {
    const std::size_t bytes = header_.rowBytes();
    std::memcpy(samples, line, bytes);
    if (const std::uint32_t usedBits = header_.width % 8)
        samples[bytes - 1] &= uchar(0xFF00 >> usedBits);
}

void PngEncoding::packIndices(int y, uchar* samples) const {
    const auto* line = reinterpret_cast<const QRgb*>(pixels_.constScanLine(y));
    const bool opaque = pixels_.format() == QImage::Format_RGB32;
    std::optional<QRgb> previous;
    uchar index = 0;
    for (std::uint32_t x = 0; x < header_.width; ++x) {
        if (previous != line[x]) {
            previous = line[x];
            index = uchar(index_->indexOf(paletteColourOf(line[x], opaque)));
        }
        samples[x] = index;
    }
}
