#pragma once

#include "picture/png/png_format.h"

#include <cstddef>

// Writes a row as PNG stores it: the filter-type byte, then `length` filtered bytes. `above` is
// the row above, zeros above the first. The writer uses None and Up only.
void filterPngRow(png::Filter filter, const std::uint8_t* row, const std::uint8_t* above,
                  std::size_t length, std::uint8_t* out);
