#include "platform/win32/tclipboard.h"

#include "platform/exceptions.h"
#include "platform/win32/tapplication.h"

#include <windows.h>

#include <cstring>

namespace {

// The clipboard, open for the lifetime of this object when `isOpen()`.
class OpenClipboardScope {
public:
    OpenClipboardScope()
        : open_(OpenClipboard(TApplication::current()->Handle()) != FALSE) {}
    ~OpenClipboardScope() {
        if (open_)
            CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    bool isOpen() const { return open_; }

private:
    bool open_;
};

HGLOBAL globalText(const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory)
        return nullptr;
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    return memory;
}

} // namespace

bool TClipboard::HasFormat(TClipboardFormat format) {
    return IsClipboardFormatAvailable(format) != FALSE;
}

TBitmap TClipboard::GetBitmap() {
    OpenClipboardScope clipboard;
    if (!clipboard.isOpen())
        throw EClipboardException();
    auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    auto* palette = IsClipboardFormatAvailable(CF_PALETTE)
                        ? static_cast<HPALETTE>(GetClipboardData(CF_PALETTE))
                        : nullptr;
    return TBitmap::copyOf(bitmap, palette);
}

void TClipboard::Assign(const TBitmap* picture, std::function<void()>) {
    OpenClipboardScope clipboard;
    if (!clipboard.isOpen())
        throw EClipboardException();
    EmptyClipboard();
    if (!picture || picture->empty())
        return;
    HBITMAP placed = picture->clipboardBitmap();
    if (!SetClipboardData(CF_BITMAP, placed)) {
        DeleteObject(placed);
        throw EClipboardException();
    }
    if (picture->palette())
        if (HPALETTE palette = picture->clipboardPalette(); !SetClipboardData(CF_PALETTE, palette))
            DeleteObject(palette);
}

void TClipboard::setAsText(const std::string& text) {
    OpenClipboardScope clipboard;
    if (!clipboard.isOpen())
        return;
    EmptyClipboard();
    if (HGLOBAL memory = globalText(text); memory && !SetClipboardData(CF_TEXT, memory))
        GlobalFree(memory);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
