#include "platform/win32/delayed_rendering.h"

#include "platform/event_dispatch.h"
#include "platform/exceptions.h"
#include "platform/win32/clipboard_access.h"
#include "platform/win32/clipboard_pictures.h"

#include <memory>
#include <vector>

namespace {

// Posted to the owner when a rendering failed: its report must not run inside the
// requester's call.
constexpr UINT kRenderingFailed = WM_APP + 1;

struct DelayedPicture {
    Win32Bitmap picture;
    std::vector<unsigned> formats;
    std::function<void()> onFailure;
};

// What the clipboard holds while the program owns it; used on the GUI thread only.
std::unique_ptr<DelayedPicture>& offered() {
    static std::unique_ptr<DelayedPicture> picture;
    return picture;
}

std::function<void()>& failureToReport() {
    static std::function<void()> onFailure;
    return onFailure;
}

template <typename Owned> void give(unsigned format, Owned data) {
    if (data && SetClipboardData(format, static_cast<HANDLE>(data.get())))
        data.release();
}

void render(const Win32Bitmap& picture, unsigned format) {
    if (format == pngClipboardFormat())
        give(format, pngBlock(picture.dib()));
    else if (format == CF_DIBV5)
        give(format, dibV5Block(picture.dib()));
    else if (format == CF_BITMAP)
        give(format, picture.clipboardBitmap());
    else if (format == CF_PALETTE)
        give(format, picture.clipboardPalette());
}

// A failure leaves the format without data; the requester gets none.
void renderOrReport(HWND owner, const DelayedPicture& offer, unsigned format) {
    try {
        render(offer.picture, format);
    } catch (...) {
        failureToReport() = offer.onFailure;
        PostMessageW(owner, kRenderingFailed, 0, 0);
    }
}

// The program is ending: everything it still offers is made now, in the clipboard opened
// for it, as Windows asks of an owner.
void renderAll(HWND owner) {
    const std::unique_ptr<DelayedPicture> offer = std::move(offered());
    if (!offer)
        return;
    const OpenClipboardScope clipboard(owner);
    if (!clipboard.isOpen() || GetClipboardOwner() != owner)
        return;
    for (unsigned format : offer->formats)
        renderOrReport(owner, *offer, format);
}

void reportFailure() {
    const std::function<void()> onFailure = std::move(failureToReport());
    dispatchEvent([&onFailure] {
        if (onFailure)
            onFailure();
        throw EOutOfResources();
    });
}

} // namespace

void placeDelayed(DibPixels picture, std::function<void()> onFailure) {
    auto offer = std::make_unique<DelayedPicture>();
    offer->picture = Win32Bitmap(std::move(picture));
    offer->formats = {pngClipboardFormat(), CF_DIBV5, CF_BITMAP};
    if (offer->picture.dib().palette)
        offer->formats.push_back(CF_PALETTE);
    offer->onFailure = std::move(onFailure);
    ClipboardWrite clipboard; // empties it: the previous offer is dropped
    if (!clipboard.isOpen())
        throw EClipboardException();
    for (unsigned format : offer->formats)
        SetClipboardData(format, nullptr);
    offered() = std::move(offer);
}

bool handleDelayedRendering(HWND owner, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_RENDERFORMAT:
        if (offered())
            renderOrReport(owner, *offered(), unsigned(wParam));
        return true;
    case WM_RENDERALLFORMATS:
        renderAll(owner);
        return true;
    case WM_DESTROYCLIPBOARD:
        offered().reset();
        return true;
    case kRenderingFailed:
        reportFailure();
        return true;
    default:
        return false;
    }
}
