#pragma once

#include "platform/win32/win32_handles.h"

// The clipboard, open for the lifetime of this object when isOpen(). Opening is tried again
// for a moment while another program has it open: clipboard viewers and history tools open it
// briefly right after every change.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND__* owner);
    ~OpenClipboardScope();
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    bool isOpen() const { return open_; }

private:
    bool open_;
};

// A write: the clipboard opened for the application window and emptied, to be given content
// that was made beforehand, so a failure to make it leaves the clipboard as it was.
class ClipboardWrite {
public:
    ClipboardWrite();

    bool isOpen() const { return clipboard_.isOpen(); }

    // Places `data` under `format`; the clipboard owns it from then on, so the wrapper lets it
    // go. True when placed, or when there was nothing to place.
    template <typename Owned> bool place(unsigned format, Owned& data) {
        if (!data)
            return true;
        if (!setData(format, data.get()))
            return false;
        data.release();
        return true;
    }

private:
    static bool setData(unsigned format, void* data);

    OpenClipboardScope clipboard_;
};
