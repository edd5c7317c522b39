#pragma once

#include "picture/png/png_raster.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Gives the pixels a decoded PNG goes into: called once, with the shape the PNG becomes, after
// the budget check. The raster it returns must have that shape; its pixels need no clearing.
using RasterAllocator = std::function<Raster(const RasterShape& shape)>;

// Decodes a PNG row by row straight into the raster `allocate` gives: that raster is the only
// large allocation. Returns the picture's palette (PLTE's entries with tRNS's alpha), empty for
// pictures without one. Interlaced rows are placed pass by pass. Throws PictureTooLarge when the
// raster (RasterShape::bytes()) and the decoder's scratch would take more than `memoryBudget`
// bytes, checked before anything is allocated or decoded, and UnreadablePicture when the bytes
// are not a whole PNG. Once every row has been read, the rest of the zlib stream is not: damage
// there (bad deflate data, a wrong Adler-32) keeps the picture, as libpng and Qt's reader do.
std::vector<Argb> readPng(std::span<const std::uint8_t> bytes, std::uint64_t memoryBudget,
                          const RasterAllocator& allocate);
