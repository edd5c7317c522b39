#pragma once

#include <QtGlobal>

#include <memory>
#include <span>
#include <vector>

struct inflate_state;

// Inflates the zlib stream that a PNG's IDAT chunks carry, straight from the chunks' bytes and in
// pieces of the caller's choosing, with ISA-L. The stream's header is checked. Damage met beyond
// the bytes read so far (bad deflate data, a wrong Adler-32) fails only a later read, so a reader
// that stops after the picture's last row keeps the picture, as libpng does.
class IdatInflater {
public:
    explicit IdatInflater(std::vector<std::span<const uchar>> chunks);
    ~IdatInflater();
    IdatInflater(const IdatInflater&) = delete;
    IdatInflater& operator=(const IdatInflater&) = delete;

    // Fills `out` with the next inflated bytes. Throws UnreadablePicture when the stream is
    // corrupt, is cut off or ends before `out` is full.
    void read(std::span<uchar> out);

    // The memory an inflater takes, for budgeting.
    static std::size_t footprint();

private:
    bool step();
    void feed();
    bool ended() const;

    std::unique_ptr<inflate_state> state_;
    std::vector<std::span<const uchar>> chunks_;
    std::size_t nextChunk_ = 0;
    bool damaged_ = false;
};
