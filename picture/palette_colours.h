#pragma once

#include "core/tcolor.h"
#include "picture/pixel_view.h"

#include <optional>
#include <vector>

// The palette a copy of a palette picture offers once its pixels may have been recoloured:
// the colours of `previous` that the picture still shows, in their order, then the colours it
// shows that `previous` lacks, in the order they first appear. Nothing when the picture shows
// more colours than a palette holds (256).
std::optional<std::vector<TColor>> paletteShown(const std::vector<TColor>& previous,
                                                const PixelView& pixels);
