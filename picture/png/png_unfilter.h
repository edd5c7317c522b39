#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Bytes that must stay readable past the end of the rows given to unfilterPngRow: whole pixels
// are loaded at once.
inline constexpr std::size_t kUnfilterSlack = 8;

// Undoes the filter of one PNG row in place. `above` is the row above, already unfiltered
// (zeros above the first row), as long as `row`; `distance` is the header's filterDistance().
// Throws UnreadablePicture for a filter type that does not exist.
void unfilterPngRow(std::uint8_t filter, std::span<std::uint8_t> row, const std::uint8_t* above,
                    int distance);
