#pragma once

#include "picture/png/png_header.h"

#include <span>
#include <vector>

// The few filtered rows the reader holds at a time: a batch inflated together, and the
// unfiltered row above the batch. Rows are unfiltered in place.
class PngRowWindow {
public:
    explicit PngRowWindow(const PngHeader& header);

    // The bytes a window for this header takes, for budgeting; counted in 64 bits, so that a
    // window too large for the address space is seen as such before it is made.
    static std::uint64_t footprint(const PngHeader& header);

    int capacity() const { return capacity_; }
    // Where the next `rows` filtered rows, filter bytes included, are to be inflated.
    std::span<std::uint8_t> batch(int rows);
    // Unfilters row `index` of the batch, after the rows before it, and returns its samples.
    const std::uint8_t* unfilter(int index);
    // Keeps the batch's last row as the row above the next batch.
    void advance(int rows);

private:
    std::uint8_t* slot(int index) { return bytes_.data() + std::size_t(index) * stride_; }

    std::size_t stride_;
    int distance_;
    int capacity_;
    std::vector<std::uint8_t> bytes_;
};
