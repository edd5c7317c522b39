#pragma once

#include "picture/png/png_format.h"

#include <cstddef>

// Writes a row as PNG stores it: the filter-type byte, then `length` filtered bytes. `above` is
// the row above, zeros above the first. The writer uses None and Up only.
void filterPngRow(png::Filter filter, const uchar* row, const uchar* above, std::size_t length,
                  uchar* out);
