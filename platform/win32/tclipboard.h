#pragma once

#include "platform/tclipboard.h"

// The clipboard over Win32: the system clipboard, opened for one operation at a time and
// closed before the operation returns. Writes make everything they place before they open the
// clipboard, so a write that fails leaves the clipboard as it was.
class Win32Clipboard : public TClipboard::Native {
public:
    // Does not open the clipboard. CF_BITMAP: any picture format a paste reads ("PNG",
    // CF_DIBV5, CF_BITMAP).
    bool hasFormat(TClipboardFormat format) override;

    // A copy of the offered picture, read on a thread of its own while the windows keep
    // answering (see clipboard_fetch.h).
    TBitmap getBitmap() override;

    // Offers a copy of the picture as "PNG", CF_DIBV5, CF_BITMAP and, when it came with a
    // palette, a palette of the colours it shows now, each made when asked for
    // (delayed_rendering.h). What the program still offers when it ends is made then and left
    // with the system, so it outlives the program. A picture without pixels empties the
    // clipboard.
    void assign(const TBitmap* picture, std::function<void()> onFailure) override;

    // Places the text under CF_UNICODETEXT and, in the system's ANSI code page, under CF_TEXT.
    void setAsText(const std::string& text) override;
};
