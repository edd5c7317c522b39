#pragma once

#include "picture/png/png_encoding.h"

#include <cstdint>
#include <vector>

// One band of rows filtered and deflated on its own, ready to be joined with its neighbours
// into a single zlib stream.
struct DeflatedBand {
    // Raw deflate data. It ends in a sync flush, so the next band's data can follow, or, for the
    // last band, in the final block.
    std::vector<std::uint8_t> bytes;
    // The adler32 of the band's filtered rows, and how many bytes they take.
    std::uint32_t adler = 1;
    std::uint64_t length = 0;
};

// Filters rows [first, last) of the encoding and deflates them with ISA-L.
DeflatedBand deflateBand(const PngEncoding& encoding, int first, int last, bool lastBand);
