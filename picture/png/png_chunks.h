#pragma once

#include "picture/png/png_header.h"

#include <span>
#include <vector>

// The parts of a PNG the reader uses, found in its bytes.
struct PngChunks {
    PngHeader header;
    // PLTE's entries, three bytes each, as many as the bit depth can index; empty if none.
    std::span<const std::uint8_t> palette;
    // tRNS's data when it applies to the picture; empty if none.
    std::span<const std::uint8_t> transparency;
    // The data of the first run of consecutive IDAT chunks, in order.
    std::vector<std::span<const std::uint8_t>> imageData;
};

// Walks a PNG's chunks from the signature to IEND, with the checks libpng makes for Qt's
// reader: a broken critical chunk (bad CRC, out of order, unknown, cut off) throws
// UnreadablePicture; a broken tRNS is ignored, as are other ancillary chunks and anything
// after IEND. Nothing is decompressed.
PngChunks readPngChunks(std::span<const std::uint8_t> bytes);
