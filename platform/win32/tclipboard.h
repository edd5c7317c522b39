#pragma once

#include "platform/clipboard_format.h"
#include "platform/win32/tbitmap.h"

#include <functional>
#include <string>

// The process's one clipboard object: the system clipboard, opened for one operation at a time
// on behalf of the application window and closed before the operation returns.
class TClipboard {
public:
    // Whether the clipboard offers the format now; does not open the clipboard.
    bool HasFormat(TClipboardFormat format);

    // A copy of the offered CF_BITMAP, drawn through the CF_PALETTE when one is offered.
    // Throws EInvalidGraphic when there is no readable bitmap, EOutOfResources when the copy
    // cannot be made, EClipboardException when the clipboard cannot be opened.
    TBitmap GetBitmap();

    // Empties the clipboard, then places a copy of the picture's bitmap under CF_BITMAP and its
    // palette, if it has one, under CF_PALETTE; a picture without pixels leaves the clipboard
    // empty. What is placed belongs to the system, so it outlives the program. Throws
    // EClipboardException when the clipboard cannot be opened or does not take the bitmap.
    // The copy is made at once: `onFailure` never runs here.
    void Assign(const TBitmap* picture, std::function<void()> onFailure);

    // Empties the clipboard and places one text under CF_TEXT; silently does nothing when the
    // clipboard cannot be opened.
    void setAsText(const std::string& text);
};

// The same object on every call.
TClipboard* Clipboard();
