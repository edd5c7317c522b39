#include "picture/png/band_deflate.h"

#include "picture/picture_errors.h"
#include "picture/png/png_filter.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Level 0 was 13% faster but made screenshots 1.36 to 1.45 times the size libpng's defaults give,
// too near the 1.5 a copy may take; level 1 keeps them at 1.14 to 1.25; level 2 gains under 1%.
constexpr int kLevel = 1;
constexpr std::size_t kLevelBufferBytes = ISAL_DEF_LVL1_DEFAULT;
// Filtered rows are handed to ISA-L in batches of about this size.
constexpr std::size_t kBatchBytes = std::size_t(128) << 10;
// Room ISA-L gets for its output before each call.
constexpr std::size_t kOutputSlack = std::size_t(64) << 10;

class BandCompressor {
public:
    explicit BandCompressor(std::size_t expectedBytes);
    // Deflates `input`; `flush` ends the band with a sync flush, `final` with the final block.
    void compress(const uchar* input, std::size_t length, bool flush, bool final);
    std::vector<uchar> takeOutput();

private:
    void makeRoom();

    std::unique_ptr<isal_zstream> stream_ = std::make_unique<isal_zstream>();
    std::vector<uchar> levelBuffer_ = std::vector<uchar>(kLevelBufferBytes);
    std::vector<uchar> output_;
    std::size_t written_ = 0;
};

BandCompressor::BandCompressor(std::size_t expectedBytes)
    : output_(expectedBytes / 16 + kOutputSlack) {
    isal_deflate_init(stream_.get());
    stream_->level = kLevel;
    stream_->level_buf = levelBuffer_.data();
    stream_->level_buf_size = std::uint32_t(levelBuffer_.size());
    stream_->gzip_flag = IGZIP_DEFLATE;
}

// ISA-L has taken all input once a call leaves output room unused, and has written the final
// block once its state says so.
void BandCompressor::compress(const uchar* input, std::size_t length, bool flush, bool final) {
    stream_->next_in = const_cast<uchar*>(input); // ISA-L only reads its input
    stream_->avail_in = std::uint32_t(length);
    stream_->flush = flush ? SYNC_FLUSH : NO_FLUSH;
    stream_->end_of_stream = final ? 1 : 0;
    do {
        makeRoom();
        // ISA-L fails only on a bad level or level buffer, a bug here; refusing beats looping.
        if (isal_deflate(stream_.get()) != COMP_OK)
            throw PictureTooLarge();
        written_ = std::size_t(stream_->next_out - output_.data());
    } while (stream_->avail_out == 0 || stream_->avail_in > 0 ||
             (final && stream_->internal_state.state != ZSTATE_END));
}

void BandCompressor::makeRoom() {
    if (output_.size() - written_ < kOutputSlack)
        output_.resize(std::max(output_.size() * 2, written_ + kOutputSlack));
    stream_->next_out = output_.data() + written_;
    stream_->avail_out = std::uint32_t(std::min<std::size_t>(
        output_.size() - written_, std::numeric_limits<std::uint32_t>::max()));
}

std::vector<uchar> BandCompressor::takeOutput() {
    output_.resize(written_);
    return std::move(output_);
}

// Filters a band's rows into batches and hands each batch to the compressor.
class BandDeflater {
public:
    BandDeflater(const PngEncoding& encoding, int first, int last, bool lastBand);
    DeflatedBand run();

private:
    void addRow(int y);
    void compressBatch(bool bandEnds);

    const PngEncoding& encoding_;
    const int first_, last_;
    const bool lastBand_;
    const std::size_t rowBytes_, stride_;
    std::vector<uchar> above_, row_, batch_;
    std::size_t filled_ = 0;
    BandCompressor compressor_;
    DeflatedBand band_;
};

BandDeflater::BandDeflater(const PngEncoding& encoding, int first, int last, bool lastBand)
    : encoding_(encoding)
    , first_(first)
    , last_(last)
    , lastBand_(lastBand)
    , rowBytes_(encoding.header().rowBytes())
    , stride_(rowBytes_ + 1)
    , above_(rowBytes_)
    , row_(rowBytes_)
    , batch_(std::max<std::size_t>(1, kBatchBytes / stride_) * stride_)
    , compressor_(std::size_t(last - first) * stride_) {}

DeflatedBand BandDeflater::run() {
    if (first_ > 0)
        encoding_.packRow(first_ - 1, above_.data());
    for (int y = first_; y < last_; ++y) {
        addRow(y);
        if (filled_ == batch_.size() || y + 1 == last_)
            compressBatch(y + 1 == last_);
    }
    band_.bytes = compressor_.takeOutput();
    return std::move(band_);
}

void BandDeflater::addRow(int y) {
    encoding_.packRow(y, row_.data());
    filterPngRow(encoding_.filter(), row_.data(), above_.data(), rowBytes_,
                 batch_.data() + filled_);
    filled_ += stride_;
    row_.swap(above_);
}

void BandDeflater::compressBatch(bool bandEnds) {
    band_.adler = isal_adler32(band_.adler, batch_.data(), filled_);
    band_.length += filled_;
    compressor_.compress(batch_.data(), filled_, bandEnds && !lastBand_, bandEnds && lastBand_);
    filled_ = 0;
}

} // namespace

DeflatedBand deflateBand(const PngEncoding& encoding, int first, int last, bool lastBand) {
    return BandDeflater(encoding, first, last, lastBand).run();
}
