#include "picture/png/png_crc.h"

#include <isa-l/crc.h>

std::uint32_t pngChunkCrc(const uchar* typeAndData, std::size_t length) {
    // PNG uses the same reflected CRC-32 as gzip.
    return crc32_gzip_refl(0, typeAndData, length);
}
