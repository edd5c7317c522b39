#pragma once

#include "picture/png/png_chunks.h"

#include <QImage>
#include <QList>

#include <array>
#include <optional>

// What working picture a PNG becomes, decided from its header, palette and transparency.
struct PngPixelMapping {
    QImage::Format format = QImage::Format_RGB32;
    // Format_Mono's two colours.
    QList<QRgb> monoColours;
    // PLTE's entries with tRNS's alpha: the picture's palette. Empty for other pictures.
    QList<QRgb> palette;
    // The pixel for each palette index or grey level, when samples have at most 8 bits.
    std::array<QRgb, 256> lookup{};
    // tRNS's colour for 16-bit grey (first sample only) and RGB, as stored: pixels equal to it
    // become transparent.
    std::optional<std::array<quint16, 3>> key;
};

// One-bit grey and two-entry one-bit palette pictures become Mono; others RGB32, or ARGB32 when
// they have alpha or tRNS. Samples are taken as stored: no gamma or colour profile applies.
PngPixelMapping pngPixelMapping(const PngChunks& chunks);
