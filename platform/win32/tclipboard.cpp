/*
 * Implements the clipboard over Win32. A picture is handed to delayed rendering as a separate
 * copy, text is placed at once as both a Unicode and an ANSI block, and a picture is read through
 * fetchClipboardBitmap. Asking for CF_BITMAP counts any picture format the program can read.
 */
#include "platform/win32/tclipboard.h"

#include "platform/exceptions.h"
#include "platform/win32/clipboard_access.h"
#include "platform/win32/clipboard_fetch.h"
#include "platform/win32/clipboard_pictures.h"
#include "platform/win32/delayed_rendering.h"
#include "platform/win32/tbitmap.h"
#include "platform/win32/win32_text.h"

#include <windows.h>

#include <cstring>

namespace {

// A block the clipboard can take holding `size` bytes from `data`; empty when it cannot be had.
OwnedGlobal globalBlock(const void* data, std::size_t size) {
    // GMEM_MOVEABLE is the kind of block the clipboard takes; OwnedGlobal frees it on each failed
    // return.
    OwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!block)
        return {};
    void* locked = GlobalLock(block.get());
    if (!locked)
        return {};
    std::memcpy(locked, data, size);
    GlobalUnlock(block.get());
    return block;
}

OwnedGlobal unicodeText(const std::wstring& text) {
    // The size includes the terminating null: "ab" takes 3 wide characters, 6 bytes.
    return globalBlock(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

OwnedGlobal ansiText(const std::wstring& text) {
    const std::string ansi = textInCodePage(text, CP_ACP);
    // The +1 keeps the null that ends the ANSI text.
    return globalBlock(ansi.c_str(), ansi.size() + 1);
}

} // namespace

std::unique_ptr<TClipboard::Native> TClipboard::makeNative() {
    return std::make_unique<Win32Clipboard>();
}

bool Win32Clipboard::hasFormat(TClipboardFormat format) {
    if (format == CF_BITMAP)
        return IsClipboardFormatAvailable(pngClipboardFormat()) ||
               IsClipboardFormatAvailable(CF_DIBV5) || IsClipboardFormatAvailable(CF_BITMAP);
    return IsClipboardFormatAvailable(format) != FALSE;
}

TBitmap Win32Clipboard::getBitmap() {
    return bitmapOf(Win32Bitmap(fetchClipboardBitmap()));
}

void Win32Clipboard::assign(const TBitmap* picture, std::function<void()> onFailure) {
    const Win32Bitmap* pixels = picture ? win32Bitmap(*picture) : nullptr;
    if (pixels && !pixels->empty()) {
        // copy() separates the pixels from this bitmap, so a later change to it does not reach
        // what the clipboard renders.
        placeDelayed(pixels->copy(), std::move(onFailure));
        return;
    }
    ClipboardWrite clipboard;
    if (!clipboard.isOpen())
        throw EClipboardException();
}

void Win32Clipboard::setAsText(const std::string& text) {
    const std::wstring wide = wideText(text);
    OwnedGlobal unicode = unicodeText(wide);
    OwnedGlobal ansi = ansiText(wide);
    // Both blocks are made before the clipboard is opened, so it is held only while they are
    // placed; a failure here returns with the clipboard untouched.
    if (!unicode || !ansi)
        return;
    ClipboardWrite clipboard;
    if (!clipboard.isOpen())
        return;
    clipboard.place(CF_UNICODETEXT, unicode);
    clipboard.place(CF_TEXT, ansi);
}
