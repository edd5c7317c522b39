#include "clipboard_access.h"

#include "output.h"

#include <cstring>
#include <string>

namespace {

bool isGdiObject(UINT format) {
    return format == CF_BITMAP || format == CF_PALETTE;
}

void release(const ClipboardItem& item) {
    if (!item.data)
        return;
    if (isGdiObject(item.format))
        DeleteObject(item.data);
    else
        GlobalFree(item.data);
}

} // namespace

OpenedClipboard::OpenedClipboard(HWND owner) {
    if (!OpenClipboard(owner))
        failWithSystemError("cannot open the clipboard");
}

OpenedClipboard::~OpenedClipboard() {
    CloseClipboard();
}

UINT pngFormat() {
    const UINT format = RegisterClipboardFormatW(L"PNG");
    if (!format)
        failWithSystemError("cannot register the clipboard format PNG");
    return format;
}

HGLOBAL globalCopy(const void* bytes, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    void* locked = memory ? GlobalLock(memory) : nullptr;
    if (!locked) {
        if (memory)
            GlobalFree(memory);
        failWithSystemError("cannot allocate " + std::to_string(size) + " bytes");
    }
    std::memcpy(locked, bytes, size);
    GlobalUnlock(memory);
    return memory;
}

// SetClipboardData answers null for a delayed format, so whether the clipboard took the format
// is asked afterwards.
void place(const ClipboardItem& item) {
    if (!SetClipboardData(item.format, item.data) && item.data) {
        const std::string message = "the clipboard refused format " + std::to_string(item.format);
        release(item);
        failWithSystemError(message);
    }
    if (!IsClipboardFormatAvailable(item.format))
        fail("format " + std::to_string(item.format) + " is not on the clipboard");
}

void replaceClipboard(HWND owner, const std::vector<ClipboardItem>& items) {
    std::size_t next = 0; // the items from here on are still this program's to free
    try {
        OpenedClipboard clipboard(owner);
        if (!EmptyClipboard())
            failWithSystemError("cannot empty the clipboard");
        while (next < items.size())
            place(items[next++]);
    } catch (...) {
        for (; next < items.size(); ++next)
            release(items[next]);
        throw;
    }
}

LockedGlobal::LockedGlobal(HANDLE memory)
    : memory_(static_cast<HGLOBAL>(memory))
    , data_(static_cast<const BYTE*>(GlobalLock(memory_)))
    , size_(GlobalSize(memory_)) {
    if (!data_)
        failWithSystemError("cannot lock the clipboard's data");
}

LockedGlobal::~LockedGlobal() {
    GlobalUnlock(memory_);
}
