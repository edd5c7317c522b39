#include "picture/png/idat_inflater.h"

#include "picture/picture_errors.h"

IdatInflater::IdatInflater(std::vector<std::span<const std::uint8_t>> chunks)
    : chunks_(std::move(chunks)) {}

// Damage the library meets is noted rather than thrown: the bytes inflated before it are sound,
// and it only matters when a read needs more of them. A step that makes no headway means the
// stream is cut off.
void IdatInflater::read(std::span<std::uint8_t> out) {
    for (std::size_t done = 0; done < out.size();) {
        if (damaged_ || ended_)
            throw UnreadablePicture();
        if (pending_.empty())
            feed();
        const ZlibInflater::Step step = inflater_.inflate(pending_, out.subspan(done));
        pending_ = pending_.subspan(step.read);
        done += step.written;
        damaged_ = step.damaged;
        ended_ = step.ended;
        if (step.read == 0 && step.written == 0 && !step.ended && !step.damaged)
            throw UnreadablePicture();
    }
}

void IdatInflater::feed() {
    while (nextChunk_ < chunks_.size() && chunks_[nextChunk_].empty())
        ++nextChunk_;
    if (nextChunk_ < chunks_.size())
        pending_ = chunks_[nextChunk_++];
}
