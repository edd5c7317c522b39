#pragma once

#include "platform/win32/tbitmap.h"

// The clipboard's picture in the most faithful format offered: "PNG", then CF_DIBV5 with an
// alpha mask, then CF_BITMAP drawn through CF_PALETTE when offered. Read on a thread of its
// own: an owner that renders on request may be slow or never answer, and the windows must go
// on answering meanwhile. Waits at most as long as Windows itself waits for a rendering.
// Throws EInvalidGraphic when no picture can be fetched in that time (or the clipboard cannot
// be opened, or the data is not a whole picture), EOutOfResources when the copy would not fit
// in the memory available or cannot be made, EAbort when the program is closed during the
// wait.
DibPixels fetchClipboardBitmap();
