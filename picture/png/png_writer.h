#pragma once

#include "picture/png/png_raster.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

// How the writer shares out its work; zero picks the defaults.
struct PngWriteOptions {
    // Rows each band of the picture takes; by default bands of about 4 MiB of samples.
    int rowsPerBand = 0;
    // Threads that filter and deflate bands, the calling one included; by default one per core.
    int threads = 0;
};

// Gives room for the whole PNG once its size is known: `size` writable bytes.
using ByteAllocator = std::function<std::uint8_t*(std::size_t size)>;

// Writes the picture as a PNG (see PngEncoding for its layout) into the room `allocate` gives,
// so the caller chooses where it lives. Bands of rows are filtered and deflated in parallel,
// joined into one zlib stream by sync flushes and written as one IDAT chunk each. Only reads the
// picture. Throws PictureTooLarge when memory runs out or the picture has no pixels.
void writePng(const Raster& pixels, std::span<const Argb> palette, const ByteAllocator& allocate,
              const PngWriteOptions& options = {});
