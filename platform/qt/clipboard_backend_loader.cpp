/*
 * Uses the built-in native back end when one exists, and Qt's clipboard otherwise.
 */
#include "platform/qt/clipboard_backend_loader.h"

#include "platform/qt/clipboard_backend_qt.h"

std::unique_ptr<ClipboardBackend> loadClipboardBackend() {
    if (auto native = loadNativeClipboardBackend())
        return native;
    return std::make_unique<ClipboardBackendQt>();
}
