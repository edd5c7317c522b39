/*
 * Opens the clipboard with retries, closes it when the scope ends, and empties it for a write.
 */
#include "platform/win32/clipboard_access.h"

#include "platform/win32/tapplication.h"

#include <windows.h>

namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenRetryPause = 20; // milliseconds

bool openClipboard(HWND owner) {
    // The pause comes only between attempts: ten attempts wait at most 9 × 20 = 180 ms.
    for (int attempt = 1;; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        if (attempt == kOpenAttempts)
            return false;
        Sleep(kOpenRetryPause);
    }
}

} // namespace

OpenClipboardScope::OpenClipboardScope(HWND owner)
    : open_(openClipboard(owner)) {}

OpenClipboardScope::~OpenClipboardScope() {
    if (open_)
        CloseClipboard();
}

ClipboardWrite::ClipboardWrite()
    : clipboard_(win32Application().Handle()) {
    // Emptying makes the opening window the clipboard's owner; a failed open skips it.
    if (clipboard_.isOpen())
        EmptyClipboard();
}

bool ClipboardWrite::setData(unsigned format, void* data) {
    return SetClipboardData(format, static_cast<HANDLE>(data)) != nullptr;
}
