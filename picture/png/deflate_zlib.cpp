#include "picture/png/deflate_library.h"

#include "picture/picture_errors.h"

#include <zlib.h>

#include <algorithm>

namespace {

// zlib counts its input and output in 32 bits.
constexpr std::size_t kLargestPiece = std::size_t(1) << 30;

uInt pieceOf(std::size_t length) {
    return uInt(std::min(length, kLargestPiece));
}

// zlib's fastest level: close to ISA-L's level 1 in size, and the speed a copy needs.
constexpr int kLevel = 1;

} // namespace

std::uint32_t crc32Of(std::uint32_t crc, const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t done = 0; done < length; done += kLargestPiece)
        crc = std::uint32_t(crc32(crc, bytes + done, pieceOf(length - done)));
    return crc;
}

std::uint32_t adler32Of(std::uint32_t adler, const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t done = 0; done < length; done += kLargestPiece)
        adler = std::uint32_t(adler32(adler, bytes + done, pieceOf(length - done)));
    return adler;
}

struct ZlibInflater::State {
    z_stream stream{};
};

ZlibInflater::ZlibInflater()
    : state_(std::make_unique<State>()) {
    if (inflateInit(&state_->stream) != Z_OK)
        throw PictureTooLarge(); // zlib could not allocate its state
}

ZlibInflater::~ZlibInflater() {
    inflateEnd(&state_->stream);
}

// The state and the 32 KiB window zlib allocates for itself.
std::size_t ZlibInflater::footprint() {
    return sizeof(State) + (std::size_t(1) << 15) + 7 * 1024;
}

ZlibInflater::Step ZlibInflater::inflate(std::span<const std::uint8_t> input,
                                         std::span<std::uint8_t> output) {
    z_stream& stream = state_->stream;
    stream.next_in = const_cast<Bytef*>(input.data()); // not written: zlib's API predates const
    stream.avail_in = pieceOf(input.size());
    stream.next_out = output.data();
    stream.avail_out = pieceOf(output.size());
    const uInt inBefore = stream.avail_in;
    const uInt outBefore = stream.avail_out;
    const int status = ::inflate(&stream, Z_NO_FLUSH);
    return {inBefore - stream.avail_in, outBefore - stream.avail_out, status == Z_STREAM_END,
            status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR};
}

struct RawDeflater::Stream {
    z_stream stream{};
};

// Raw deflate (negative window bits), the 32 KiB window and the default memory level.
RawDeflater::RawDeflater()
    : stream_(std::make_unique<Stream>()) {
    if (deflateInit2(&stream_->stream, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw PictureTooLarge();
}

RawDeflater::~RawDeflater() {
    deflateEnd(&stream_->stream);
}

// zlib has taken all input and flushed once a call leaves output room unused; the final block
// is written once it reports the stream's end.
void RawDeflater::deflate(std::span<const std::uint8_t> input, Flush flush, GrowingOutput& output) {
    z_stream& stream = stream_->stream;
    stream.next_in = const_cast<Bytef*>(input.data()); // not written: zlib's API predates const
    stream.avail_in = uInt(input.size());              // bands are far smaller than 4 GiB
    const int mode = flush == Flush::Final  ? Z_FINISH
                     : flush == Flush::Sync ? Z_SYNC_FLUSH
                                            : Z_NO_FLUSH;
    int status = Z_OK;
    do {
        const std::span<std::uint8_t> room = output.room();
        stream.next_out = room.data();
        stream.avail_out = pieceOf(room.size());
        const uInt roomBefore = stream.avail_out;
        status = ::deflate(&stream, mode);
        // zlib fails here only on a bug of ours; refusing beats looping.
        if (status == Z_STREAM_ERROR)
            throw PictureTooLarge();
        output.commit(roomBefore - stream.avail_out);
    } while (stream.avail_out == 0 || stream.avail_in > 0 ||
             (flush == Flush::Final && status != Z_STREAM_END));
}
