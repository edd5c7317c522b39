#include "picture/png/png_row_window.h"

#include "picture/png/png_unfilter.h"

#include <algorithm>
#include <cstring>

namespace {

// Large enough that ISA-L inflates straight into the window rather than through its own buffer,
// small enough to stay in the processor's cache.
constexpr std::size_t kBatchBytes = std::size_t(256) << 10;

int capacityFor(const PngHeader& header) {
    const std::size_t stride = header.rowBytes() + 1;
    return int(std::clamp<std::size_t>(kBatchBytes / stride, 1, header.height));
}

} // namespace

PngRowWindow::PngRowWindow(const PngHeader& header)
    : stride_(header.rowBytes() + 1)
    , distance_(header.filterDistance())
    , capacity_(capacityFor(header))
    , bytes_(footprint(header)) {}

// Slot 0 holds the row above the batch, zeros above the first row.
std::size_t PngRowWindow::footprint(const PngHeader& header) {
    return (std::size_t(capacityFor(header)) + 1) * (header.rowBytes() + 1) + kUnfilterSlack;
}

std::span<uchar> PngRowWindow::batch(int rows) {
    return {slot(1), std::size_t(rows) * stride_};
}

const uchar* PngRowWindow::unfilter(int index) {
    uchar* row = slot(index + 1);
    unfilterPngRow(row[0], {row + 1, stride_ - 1}, slot(index) + 1, distance_);
    return row + 1;
}

void PngRowWindow::advance(int rows) {
    std::memcpy(slot(0), slot(rows), stride_);
}
