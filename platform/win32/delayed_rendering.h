#pragma once

#include "platform/win32/tbitmap.h"

#include <windows.h>

#include <functional>

// Copy's picture on the clipboard by delayed rendering: the formats are announced at once and
// each is made only when a program asks for it, from a copy of the picture taken at Copy, so
// a later Replace does not change what was copied. Offered: "PNG" and CF_DIBV5 (alpha kept),
// CF_BITMAP, and CF_PALETTE when the picture came with a palette. When the program ends while
// it still owns the clipboard, every format is made and left with the system.

// Replaces the clipboard's content with the picture's formats, owned by the application
// window. Throws EClipboardException when the clipboard cannot be taken, with
// its content unchanged. Should a rendering fail later, nothing is given for that format and
// `onFailure` runs from the message loop, then the error box reports the lack of resources.
void placeDelayed(DibPixels picture, std::function<void()> onFailure);

// The owner's part of delayed rendering, called from its window procedure: WM_RENDERFORMAT,
// WM_RENDERALLFORMATS, WM_DESTROYCLIPBOARD and the report of a failed rendering. True when
// the message was one of them.
bool handleDelayedRendering(HWND owner, UINT message, WPARAM wParam);
