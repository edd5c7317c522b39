#include "picture/png/png_row_window.h"

#include "picture/png/png_unfilter.h"

#include <algorithm>
#include <cstring>

namespace {

// Large enough that ISA-L inflates straight into the window rather than through its own buffer,
// small enough to stay in the processor's cache.
constexpr std::size_t kBatchBytes = std::size_t(256) << 10;

int capacityFor(const PngHeader& header) {
    const std::uint64_t stride = header.rowBytes() + 1;
    return int(std::clamp<std::uint64_t>(kBatchBytes / stride, 1, header.height));
}

} // namespace

PngRowWindow::PngRowWindow(const PngHeader& header)
    : stride_(std::size_t(header.rowBytes() + 1))
    , distance_(header.filterDistance())
    , capacity_(capacityFor(header))
    , bytes_(std::size_t(footprint(header))) {}

// Slot 0 holds the row above the batch, zeros above the first row.
std::uint64_t PngRowWindow::footprint(const PngHeader& header) {
    return (std::uint64_t(capacityFor(header)) + 1) * (header.rowBytes() + 1) + kUnfilterSlack;
}

std::span<std::uint8_t> PngRowWindow::batch(int rows) {
    return {slot(1), std::size_t(rows) * stride_};
}

const std::uint8_t* PngRowWindow::unfilter(int index) {
    std::uint8_t* row = slot(index + 1);
    unfilterPngRow(row[0], {row + 1, stride_ - 1}, slot(index) + 1, distance_);
    return row + 1;
}

void PngRowWindow::advance(int rows) {
    std::memcpy(slot(0), slot(rows), stride_);
}
