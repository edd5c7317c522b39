#include "picture/png/deflate_library.h"

#include "picture/picture_errors.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>

namespace {

// ISA-L counts its input and output in 32 bits.
constexpr std::size_t kLargestPiece = std::size_t(1) << 30;

std::uint32_t pieceOf(std::size_t length) {
    return std::uint32_t(std::min(length, kLargestPiece));
}

// Level 0 was 13% faster but made screenshots 1.36 to 1.45 times the size libpng's defaults give,
// too near the 1.5 a copy may take; level 1 keeps them at 1.14 to 1.25; level 2 gains under 1%.
constexpr int kLevel = 1;

} // namespace

std::uint32_t crc32Of(std::uint32_t crc, const std::uint8_t* bytes, std::size_t length) {
    return crc32_gzip_refl(crc, bytes, length);
}

std::uint32_t adler32Of(std::uint32_t adler, const std::uint8_t* bytes, std::size_t length) {
    return isal_adler32(adler, bytes, length);
}

struct ZlibInflater::State : inflate_state {};

ZlibInflater::ZlibInflater()
    : state_(std::make_unique<State>()) {
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_ZLIB;
}

ZlibInflater::~ZlibInflater() = default;

std::size_t ZlibInflater::footprint() {
    return sizeof(State);
}

ZlibInflater::Step ZlibInflater::inflate(std::span<const std::uint8_t> input,
                                         std::span<std::uint8_t> output) {
    // ISA-L takes a non-const pointer but only reads its input.
    state_->next_in = const_cast<std::uint8_t*>(input.data());
    state_->avail_in = pieceOf(input.size());
    state_->next_out = output.data();
    state_->avail_out = pieceOf(output.size());
    const std::uint32_t inBefore = state_->avail_in;
    const std::uint32_t outBefore = state_->avail_out;
    const int status = isal_inflate(state_.get());
    return {inBefore - state_->avail_in, outBefore - state_->avail_out,
            state_->block_state == ISAL_BLOCK_FINISH, status < 0 || status == ISAL_NEED_DICT};
}

struct RawDeflater::Stream {
    isal_zstream stream{};
    std::vector<std::uint8_t> levelBuffer = std::vector<std::uint8_t>(ISAL_DEF_LVL1_DEFAULT);
};

RawDeflater::RawDeflater()
    : stream_(std::make_unique<Stream>()) {
    isal_zstream& stream = stream_->stream;
    isal_deflate_init(&stream);
    stream.level = kLevel;
    stream.level_buf = stream_->levelBuffer.data();
    stream.level_buf_size = std::uint32_t(stream_->levelBuffer.size());
    stream.gzip_flag = IGZIP_DEFLATE;
}

RawDeflater::~RawDeflater() = default;

// ISA-L has taken all input once a call leaves output room unused, and has written the final
// block once its state says so.
void RawDeflater::deflate(std::span<const std::uint8_t> input, Flush flush, GrowingOutput& output) {
    isal_zstream& stream = stream_->stream;
    stream.next_in = const_cast<std::uint8_t*>(input.data()); // ISA-L only reads its input
    stream.avail_in = std::uint32_t(input.size());            // bands are far smaller than 4 GiB
    stream.flush = flush == Flush::Sync ? SYNC_FLUSH : NO_FLUSH;
    stream.end_of_stream = flush == Flush::Final ? 1 : 0;
    do {
        const std::span<std::uint8_t> room = output.room();
        stream.next_out = room.data();
        stream.avail_out = pieceOf(room.size());
        const std::uint32_t roomBefore = stream.avail_out;
        // ISA-L fails only on a bad level or level buffer, a bug here; refusing beats looping.
        if (isal_deflate(&stream) != COMP_OK)
            throw PictureTooLarge();
        output.commit(roomBefore - stream.avail_out);
    } while (stream.avail_out == 0 || stream.avail_in > 0 ||
             (flush == Flush::Final && stream.internal_state.state != ZSTATE_END));
}
