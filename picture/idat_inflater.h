#pragma once

#include <QtGlobal>

#include <memory>
#include <span>
#include <vector>

struct inflate_state;

// Inflates the zlib stream that a PNG's IDAT chunks carry, straight from the chunks' bytes and in
// pieces of the caller's choosing, with ISA-L. The stream's header and adler32 are checked.
class IdatInflater {
public:
    explicit IdatInflater(std::vector<std::span<const uchar>> chunks);
    ~IdatInflater();
    IdatInflater(const IdatInflater&) = delete;
    IdatInflater& operator=(const IdatInflater&) = delete;

    // Fills `target` with the next inflated bytes. Throws UnreadablePicture when the stream is
    // corrupt, is cut off or ends before `target` is full.
    void read(std::span<uchar> target);
    // Inflates and drops whatever the stream holds beyond what was read, so that its end and
    // checksum are checked. Throws UnreadablePicture when they are missing or wrong.
    void finish();

    // The memory an inflater takes, for budgeting.
    static std::size_t footprint();

private:
    bool step();
    void feed();
    bool ended() const;

    std::unique_ptr<inflate_state> state_;
    std::vector<std::span<const uchar>> chunks_;
    std::size_t nextChunk_ = 0;
};
