#pragma once

#include "picture/png/png_header.h"

#include <span>
#include <vector>

// The few filtered rows the reader holds at a time: a batch inflated together, and the
// unfiltered row above the batch. Rows are unfiltered in place.
class PngRowWindow {
public:
    explicit PngRowWindow(const PngHeader& header);

    // The bytes a window for this header takes, for budgeting.
    static std::size_t footprint(const PngHeader& header);

    int capacity() const { return capacity_; }
    // Where the next `rows` filtered rows, filter bytes included, are to be inflated.
    std::span<uchar> batch(int rows);
    // Unfilters row `index` of the batch, after the rows before it, and returns its samples.
    const uchar* unfilter(int index);
    // Keeps the batch's last row as the row above the next batch.
    void advance(int rows);

private:
    uchar* slot(int index) { return bytes_.data() + std::size_t(index) * stride_; }

    std::size_t stride_;
    int distance_;
    int capacity_;
    std::vector<uchar> bytes_;
};
