#pragma once

#include "core/status_line.h"
#include "core/tcolor.h"
#include "picture/pixel_view.h"

// Every pixel of a working picture whose red, green and blue equal `picked` takes
// `replacement`'s; a pixel's alpha stays. Rows are scanned top to bottom with the progress
// titles paced by `ticks`; the clock is read once per row, or per kPixelsPerClockCheck pixels
// of a long row, so the moment of a title moves by less than a row against a look at every
// pixel. A two-colour picture has every pixel of the picked colour take whichever of its two
// colours is nearer the replacement. `picked` with anything in bits 24-31 (CLR_INVALID)
// matches nothing. Only positions inside the picture are read or written.
void recolour(const PixelView& pixels, TColor picked, TColor replacement, const TickSource& ticks,
              const ProgressSink& progress);

// Pixels handled between two looks at the clock within a row.
inline constexpr int kPixelsPerClockCheck = 4096;
