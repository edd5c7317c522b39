/*
 * Turns one band of PNG rows into raw deflate data that can be joined to its neighbours. Each row
 * is packed, filtered against the row above into a batch, and the batch is compressed when full or
 * at the band's end. The band's adler32 and length cover the filtered bytes.
 */
#include "picture/png/band_deflate.h"

#include "picture/png/deflate_library.h"
#include "picture/png/png_filter.h"

#include <algorithm>

namespace {

// Filtered rows are handed to the deflater in batches of about this size.
constexpr std::size_t kBatchBytes = std::size_t(128) << 10;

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
    std::vector<std::uint8_t> above_, row_, batch_;
    std::size_t filled_ = 0;
    RawDeflater deflater_;
    GrowingOutput output_;
    DeflatedBand band_;
};

BandDeflater::BandDeflater(const PngEncoding& encoding, int first, int last, bool lastBand)
    : encoding_(encoding)
    , first_(first)
    , last_(last)
    , lastBand_(lastBand)
    , rowBytes_(std::size_t(encoding.header().rowBytes()))
    , stride_(rowBytes_ + 1)
    , above_(rowBytes_)
    , row_(rowBytes_)
    , batch_(std::max<std::size_t>(1, kBatchBytes / stride_) * stride_)
    , output_(std::size_t(last - first) * stride_ / 16) {}

DeflatedBand BandDeflater::run() {
    // A band below the top packs the row before it, so its first row filters against its true
    // neighbour.
    if (first_ > 0)
        encoding_.packRow(first_ - 1, above_.data());
    for (int y = first_; y < last_; ++y) {
        addRow(y);
        if (filled_ == batch_.size() || y + 1 == last_)
            compressBatch(y + 1 == last_);
    }
    band_.bytes = output_.take();
    return std::move(band_);
}

void BandDeflater::addRow(int y) {
    encoding_.packRow(y, row_.data());
    filterPngRow(encoding_.filter(), row_.data(), above_.data(), rowBytes_,
                 batch_.data() + filled_);
    filled_ += stride_;
    // Filtering wrote into the batch, so row_ still holds the packed row, which becomes the next
    // row's above.
    row_.swap(above_);
}

void BandDeflater::compressBatch(bool bandEnds) {
    band_.adler = adler32Of(band_.adler, batch_.data(), filled_);
    band_.length += filled_;
    // Only a band's last batch flushes: Sync ends inner bands on a byte boundary, Final closes the
    // last band.
    const RawDeflater::Flush flush = !bandEnds   ? RawDeflater::Flush::None
                                     : lastBand_ ? RawDeflater::Flush::Final
                                                 : RawDeflater::Flush::Sync;
    deflater_.deflate(std::span(batch_.data(), filled_), flush, output_);
    filled_ = 0;
}

} // namespace

DeflatedBand deflateBand(const PngEncoding& encoding, int first, int last, bool lastBand) {
    return BandDeflater(encoding, first, last, lastBand).run();
}
