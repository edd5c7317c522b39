// Where no window system back end of the program's own is built in, Qt alone serves.
#include "platform/qt/clipboard_backend_loader.h"
#include "platform/qt/native_pointer.h"

std::optional<QPoint> nativePointerInWindow(const QWidget&) {
    return std::nullopt;
}

std::unique_ptr<ClipboardBackend> loadNativeClipboardBackend() {
    return nullptr;
}
