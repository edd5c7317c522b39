#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

// The clipboard, open for this object's lifetime; throws when it cannot be opened (another
// program holds it open). `owner` becomes the clipboard's owner on EmptyClipboard.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner);
    ~OpenedClipboard();
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

// One format's data to place: a global memory block, or a GDI object for CF_BITMAP and
// CF_PALETTE. Null data announces the format for delayed rendering.
struct ClipboardItem {
    UINT format;
    HANDLE data;
};

// The format Windows programs (browsers, image editors) place a PNG file's bytes under: the one
// registered by the name "PNG", the same number in every program. Throws when the system
// gives none.
UINT pngFormat();

// A movable global memory block holding a copy of the bytes, as the clipboard takes data.
HGLOBAL globalCopy(const void* bytes, std::size_t size);

// Hands the data to the open clipboard, which owns it from then on; throws when the clipboard
// refuses it (the data is freed then).
void place(const ClipboardItem& item);

// Empties the clipboard for `owner` and places the items; throws when any is refused (those not
// yet placed are freed).
void replaceClipboard(HWND owner, const std::vector<ClipboardItem>& items);

// A global memory block the clipboard gave, locked for this object's lifetime.
class LockedGlobal {
public:
    explicit LockedGlobal(HANDLE memory);
    ~LockedGlobal();
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;

    const BYTE* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    HGLOBAL memory_;
    const BYTE* data_;
    std::size_t size_;
};
