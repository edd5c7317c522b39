#pragma once

#include "platform/win32/tbitmap.h"

// The clipboard's bitmap (CF_BITMAP, drawn through CF_PALETTE when offered), read on a thread
// of its own: an owner that renders on request may be slow or never answer, and the windows
// must go on answering meanwhile. Waits at most as long as Windows itself waits for a
// rendering. Throws EInvalidGraphic when no bitmap can be fetched in that time (or the
// clipboard cannot be opened), EOutOfResources when the copy cannot be made, EAbort when the
// program is closed during the wait.
DibPixels fetchClipboardBitmap();
