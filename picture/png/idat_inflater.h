#pragma once

#include "picture/png/deflate_library.h"

#include <cstdint>
#include <span>
#include <vector>

// Inflates the zlib stream that a PNG's IDAT chunks carry, straight from the chunks' bytes and in
// pieces of the caller's choosing. The stream's header is checked. Damage met beyond the bytes
// read so far (bad deflate data, a wrong Adler-32) fails only a later read, so a reader that
// stops after the picture's last row keeps the picture, as libpng does.
class IdatInflater {
public:
    explicit IdatInflater(std::vector<std::span<const std::uint8_t>> chunks);

    // Fills `out` with the next inflated bytes. Throws UnreadablePicture when the stream is
    // corrupt, is cut off or ends before `out` is full.
    void read(std::span<std::uint8_t> out);

    // The memory an inflater takes, for budgeting.
    static std::size_t footprint() { return ZlibInflater::footprint(); }

private:
    void feed();

    ZlibInflater inflater_;
    std::vector<std::span<const std::uint8_t>> chunks_;
    std::size_t nextChunk_ = 0;
    std::span<const std::uint8_t> pending_;
    bool damaged_ = false;
    bool ended_ = false;
};
