#include "platform/win32/clipboard_fetch.h"

#include "platform/exceptions.h"
#include "platform/win32/clipboard_access.h"
#include "platform/win32/clipboard_pictures.h"
#include "platform/win32/tapplication.h"

#include <windows.h>

#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Windows gives up on a delayed rendering after 30 seconds; Wine never does. A slow owner that
// still answers is given as long as Windows would give it.
constexpr DWORD kRenderTimeout = 30'000;

class OwnedEvent {
public:
    OwnedEvent()
        : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        if (!event_)
            throw EOutOfResources();
    }
    ~OwnedEvent() { CloseHandle(event_); }
    OwnedEvent(const OwnedEvent&) = delete;
    OwnedEvent& operator=(const OwnedEvent&) = delete;

    HANDLE get() const { return event_; }
    bool signalled() const { return WaitForSingleObject(event_, 0) == WAIT_OBJECT_0; }

private:
    HANDLE event_;
};

// A read given up on that has not ended: its thread still holds the clipboard open, waiting
// for the owner. Under Windows the system ends it after its own time-out.
std::shared_ptr<OwnedEvent>& unfinishedRead() {
    static std::shared_ptr<OwnedEvent> read;
    return read;
}

// A global block's bytes, locked while read.
template <typename Read> auto readBlock(HANDLE block, const Read& read) {
    const void* data = block ? GlobalLock(block) : nullptr;
    if (!data)
        throw EInvalidGraphic();
    struct Unlock {
        HANDLE block;
        ~Unlock() { GlobalUnlock(block); }
    } unlock{block};
    return read(data, std::size_t(GlobalSize(block)));
}

// Nothing when the owner gives no CF_DIBV5 after all: CF_BITMAP may still come.
std::optional<DibPixels> readAlphaDib() {
    HANDLE data = GetClipboardData(CF_DIBV5);
    if (!data)
        return std::nullopt;
    return readBlock(data, pixelsFromDibV5);
}

// The most faithful picture offered: "PNG", then CF_DIBV5 with alpha, then CF_BITMAP.
DibPixels readClipboardBitmap() {
    OpenClipboardScope clipboard(nullptr);
    if (!clipboard.isOpen())
        throw EInvalidGraphic();
    if (IsClipboardFormatAvailable(pngClipboardFormat()))
        return readBlock(GetClipboardData(pngClipboardFormat()), pixelsFromPng);
    if (IsClipboardFormatAvailable(CF_DIBV5))
        if (std::optional<DibPixels> pixels = readAlphaDib())
            return std::move(*pixels);
    auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    auto* palette = IsClipboardFormatAvailable(CF_PALETTE)
                        ? static_cast<HPALETTE>(GetClipboardData(CF_PALETTE))
                        : nullptr;
    return Win32Bitmap::readPixels(bitmap, palette);
}

// Starts the read; `done` is signalled once its result is in the future.
std::future<DibPixels> startRead(const std::shared_ptr<OwnedEvent>& done) {
    std::promise<DibPixels> promise;
    std::future<DibPixels> result = promise.get_future();
    std::thread([promise = std::move(promise), done]() mutable {
        try {
            promise.set_value(readClipboardBitmap());
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
        SetEvent(done->get());
    }).detach();
    return result;
}

} // namespace

DibPixels fetchClipboardBitmap() {
    if (unfinishedRead() && !unfinishedRead()->signalled())
        throw EInvalidGraphic();
    auto done = std::make_shared<OwnedEvent>();
    std::future<DibPixels> result = startRead(done);
    switch (win32Application().waitFor(done->get(), kRenderTimeout)) {
    case Win32Application::WaitOutcome::Signalled:
        return result.get();
    case Win32Application::WaitOutcome::TimedOut:
        unfinishedRead() = done;
        throw EInvalidGraphic();
    case Win32Application::WaitOutcome::Closing:
        unfinishedRead() = done;
        throw EAbort();
    }
    throw EInvalidGraphic();
}
