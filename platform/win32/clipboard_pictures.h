#pragma once

#include "platform/win32/owned_handles.h"
#include "platform/win32/tbitmap.h"

#include <cstddef>
#include <optional>

// Pictures in the clipboard formats that carry alpha: the registered format "PNG" (a PNG
// file's bytes, which browsers, office programs and image editors place beside CF_DIB) and
// CF_DIBV5 at 32 bits a pixel with an alpha mask. Alpha is kept as stored, not premultiplied,
// both ways. Callable on any thread.

// The registered format "PNG".
unsigned pngClipboardFormat();

// The picture a "PNG" block holds, decoded by lumvex's codec. Throws EOutOfResources when it
// would not fit in the memory available (checked before anything is decoded), EInvalidGraphic
// when the bytes are no whole PNG.
DibPixels pixelsFromPng(const void* data, std::size_t size);

// The picture a CF_DIBV5 block holds when it has 32 bits a pixel and an alpha mask; nothing for
// other DIBs, which CF_BITMAP gives as well. Throws EInvalidGraphic when the block is shorter
// than its header declares, EOutOfResources when the picture does not fit in memory.
std::optional<DibPixels> pixelsFromDibV5(const void* data, std::size_t size);

// The picture as a "PNG" block. Throws EOutOfResources when it cannot be made.
OwnedGlobal pngBlock(const DibPixels& pixels);

// The picture as a CF_DIBV5 block: 32 bits a pixel, bottom-up, BI_BITFIELDS with an alpha
// mask; opaque pictures get alpha 255. Throws EOutOfResources when it cannot be made.
OwnedGlobal dibV5Block(const DibPixels& pixels);
