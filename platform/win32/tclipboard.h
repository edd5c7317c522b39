#pragma once

#include "platform/tclipboard.h"

// The clipboard over Win32: the system clipboard, opened for one operation at a time and
// closed before the operation returns. Writes make everything they place before they open the
// clipboard, so a write that fails leaves the clipboard as it was.
class Win32Clipboard : public TClipboard::Native {
public:
    // Does not open the clipboard.
    bool hasFormat(TClipboardFormat format) override;

    // A copy of the offered CF_BITMAP, drawn through the CF_PALETTE when one is offered, read
    // on a thread of its own while the windows keep answering (see clipboard_fetch.h).
    TBitmap getBitmap() override;

    // Places a copy of the picture's bitmap under CF_BITMAP and, when the picture came with a
    // palette, a palette of the colours it shows now under CF_PALETTE. What is placed belongs
    // to the system, so it outlives the program. The copy is made at once: `onFailure` never
    // runs.
    void assign(const TBitmap* picture, std::function<void()> onFailure) override;

    // Places the text under CF_UNICODETEXT and, in the system's ANSI code page, under CF_TEXT.
    void setAsText(const std::string& text) override;
};
