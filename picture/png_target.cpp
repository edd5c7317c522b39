#include "picture/png_target.h"

#include <QtEndian>

namespace {

QList<QRgb> paletteEntries(const PngChunks& chunks) {
    QList<QRgb> entries;
    for (std::size_t i = 0; i < chunks.palette.size() / 3; ++i) {
        const uchar* rgb = chunks.palette.data() + 3 * i;
        const int alpha = i < chunks.transparency.size() ? chunks.transparency[i] : 0xFF;
        entries.append(qRgba(rgb[0], rgb[1], rgb[2], alpha));
    }
    return entries;
}

// Indices beyond PLTE take entry 0, as Qt's reader does for indexed pictures. (Its one-bit path
// would give them transparent black, an accident of its two-entry colour table.)
PngTarget paletteTarget(const PngChunks& chunks) {
    PngTarget target;
    const QList<QRgb> entries = paletteEntries(chunks);
    for (std::size_t i = 0; i < target.lookup.size(); ++i)
        target.lookup[i] = i < std::size_t(entries.size()) ? entries[i] : entries[0];
    if (chunks.header.bitDepth == 1 && entries.size() == 2) {
        target.format = QImage::Format_Mono;
        target.monoColours = entries;
        return target;
    }
    target.format = chunks.transparency.empty() ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    target.palette = entries;
    return target;
}

// Levels spread evenly from black to white; tRNS's level keeps its grey with alpha 0. (Qt's
// reader blackens it for depths 2 to 8, unlike its 1-bit and 16-bit paths.)
PngTarget greyTarget(const PngChunks& chunks) {
    PngTarget target;
    const int levels = 1 << chunks.header.bitDepth;
    for (int i = 0; i < levels; ++i) {
        const int grey = i * 255 / (levels - 1);
        target.lookup[i] = qRgb(grey, grey, grey);
    }
    if (!chunks.transparency.empty()) {
        const quint16 key = qFromBigEndian<quint16>(chunks.transparency.data());
        if (key < levels)
            target.lookup[key] &= 0x00FFFFFFu;
    }
    if (chunks.header.bitDepth == 1) {
        target.format = QImage::Format_Mono;
        target.monoColours = {target.lookup[0], target.lookup[1]};
        return target;
    }
    target.format = chunks.transparency.empty() ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    return target;
}

PngTarget keyedTarget(const PngChunks& chunks) {
    PngTarget target;
    if (chunks.transparency.empty())
        return target;
    target.format = QImage::Format_ARGB32;
    std::array<quint16, 3> key{};
    for (std::size_t i = 0; i < chunks.transparency.size() / 2; ++i)
        key[i] = qFromBigEndian<quint16>(chunks.transparency.data() + 2 * i);
    target.key = key;
    return target;
}

} // namespace

PngTarget pngTarget(const PngChunks& chunks) {
    switch (chunks.header.colourType) {
    case png::ColourType::Palette:
        return paletteTarget(chunks);
    case png::ColourType::Grey:
        return chunks.header.bitDepth == 16 ? keyedTarget(chunks) : greyTarget(chunks);
    case png::ColourType::Rgb:
        return keyedTarget(chunks);
    case png::ColourType::GreyAlpha:
    case png::ColourType::Rgba:
        break;
    }
    PngTarget target;
    target.format = QImage::Format_ARGB32;
    return target;
}
