#include "platform/clipboard_backend_xcb.h"

#include "platform/clipboard_backend_loader.h"
#include "platform/qt/tapplication.h"

#include <QGuiApplication>

ClipboardBackendXcb::ClipboardBackendXcb(std::unique_ptr<XcbSelectionOwner> owner)
    : owner_(std::move(owner)) {}

// The time of the click or key press that asked for the write, as the X server stamped it;
// without one the owner asks the server for its time.
bool ClipboardBackendXcb::place(const ClipboardContent& content) {
    const TApplication* application = TApplication::current();
    const auto time = application ? application->lastInputTime() : 0;
    return owner_->claim(content, static_cast<xcb_timestamp_t>(time));
}

void ClipboardBackendXcb::retainContent() {
    owner_->retainUntilTakenOver();
}

std::unique_ptr<ClipboardBackend> loadNativeClipboardBackend() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto owner = XcbSelectionOwner::open();
    if (!owner)
        return nullptr;
    return std::make_unique<ClipboardBackendXcb>(std::move(owner));
}
