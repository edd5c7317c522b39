#include "picture/png/idat_inflater.h"

#include "picture/picture_errors.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>

IdatInflater::IdatInflater(std::vector<std::span<const uchar>> chunks)
    : state_(std::make_unique<inflate_state>())
    , chunks_(std::move(chunks)) {
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_ZLIB;
}

IdatInflater::~IdatInflater() = default;

std::size_t IdatInflater::footprint() {
    return sizeof(inflate_state);
}

void IdatInflater::read(std::span<uchar> out) {
    // ISA-L counts output in 32 bits.
    constexpr std::size_t kPiece = std::size_t(1) << 30;
    for (std::size_t done = 0; done < out.size(); done += kPiece) {
        const std::size_t length = std::min(kPiece, out.size() - done);
        state_->next_out = out.data() + done;
        state_->avail_out = std::uint32_t(length);
        while (state_->avail_out > 0) {
            if (damaged_ || ended() || !step())
                throw UnreadablePicture();
        }
    }
}

// One inflate call, given the next chunk when the current one is used up. False when it
// could make no headway: the stream is cut off. Damage ISA-L meets is noted rather than thrown:
// the bytes inflated before it are sound, and it only matters when a read needs more of them.
bool IdatInflater::step() {
    if (state_->avail_in == 0)
        feed();
    const std::uint32_t inBefore = state_->avail_in;
    const std::uint32_t outBefore = state_->avail_out;
    const int status = isal_inflate(state_.get());
    damaged_ = status < 0 || status == ISAL_NEED_DICT;
    return state_->avail_in != inBefore || state_->avail_out != outBefore || ended();
}

void IdatInflater::feed() {
    while (nextChunk_ < chunks_.size() && chunks_[nextChunk_].empty())
        ++nextChunk_;
    if (nextChunk_ == chunks_.size())
        return;
    const std::span<const uchar> chunk = chunks_[nextChunk_++];
    // ISA-L takes a non-const pointer but only reads its input.
    state_->next_in = const_cast<uchar*>(chunk.data());
    state_->avail_in = std::uint32_t(chunk.size());
}

bool IdatInflater::ended() const {
    return state_->block_state == ISAL_BLOCK_FINISH;
}
