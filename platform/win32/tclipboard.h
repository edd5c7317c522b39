#pragma once

#include "platform/clipboard_format.h"
#include "platform/win32/tbitmap.h"

#include <functional>
#include <string>

// The process's one clipboard object: the system clipboard, opened for one operation at a time
// and closed before the operation returns. Writes make everything they place before they open
// the clipboard, so a write that fails leaves the clipboard as it was.
class TClipboard {
public:
    // Whether the clipboard offers the format now; does not open the clipboard.
    bool HasFormat(TClipboardFormat format);

    // A copy of the offered CF_BITMAP, drawn through the CF_PALETTE when one is offered; the
    // windows keep answering while the clipboard's owner renders it. Throws EInvalidGraphic
    // when no bitmap can be fetched, EOutOfResources when the copy would not fit in memory or
    // cannot be made, EAbort when the program is closed meanwhile.
    TBitmap GetBitmap();

    // Places a copy of the picture's bitmap under CF_BITMAP and, when the picture came with a
    // palette, a palette of the colours it shows now under CF_PALETTE, in place of everything
    // the clipboard held; a picture without pixels leaves the clipboard empty. What is placed
    // belongs to the system, so it outlives the program. Throws EOutOfResources when the copy
    // cannot be made (the clipboard keeps what it held), EClipboardException when the
    // clipboard cannot be opened or does not take the bitmap. The copy is made at once:
    // `onFailure` never runs here.
    void Assign(const TBitmap* picture, std::function<void()> onFailure);

    // Places one text, UTF-8, under CF_UNICODETEXT and, in the system's ANSI code page, under
    // CF_TEXT, in place of everything the clipboard held; silently does nothing when the
    // clipboard cannot be opened or the text not made.
    void setAsText(const std::string& text);
};

// The same object on every call.
TClipboard* Clipboard();
