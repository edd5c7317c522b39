#include "picture/png/png_crc.h"

#include "picture/png/deflate_library.h"

std::uint32_t pngChunkCrc(const std::uint8_t* typeAndData, std::size_t length) {
    // PNG uses the same reflected CRC-32 as gzip.
    return crc32Of(0, typeAndData, length);
}
