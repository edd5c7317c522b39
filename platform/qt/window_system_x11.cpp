// The X11 back ends, where Qt runs on X11: the pointer's device pixel asked of the server (see
// native_pointer.h) and a clipboard owner of the program's own (platform/x11/).
#include "platform/qt/clipboard_backend_loader.h"
#include "platform/qt/clipboard_backend_qt.h"
#include "platform/qt/clipboard_backend_xcb.h"
#include "platform/qt/native_pointer.h"
#include "platform/qt/tapplication.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

bool onX11() {
    // "xcb" is the name of Qt's X11 platform plugin.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::uint32_t lastInputTime() {
    const QtApplication* application = QtApplication::current();
    // Yields 0 while there is no QtApplication; the XCB clipboard back end receives this function,
    // not a value.
    return application ? static_cast<std::uint32_t>(application->lastInputTime()) : 0;
}

} // namespace

std::optional<QPoint> nativePointerInWindow(const QWidget& widget) {
    if (!onX11())
        return std::nullopt;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* window = widget.window()->windowHandle();
    if (!x11 || !x11->connection() || !window)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    // The pointer is queried relative to the top-level window, so the position is in that window's
    // device pixels.
    const auto cookie = xcb_query_pointer(connection, static_cast<xcb_window_t>(window->winId()));
    // XCB allocates the reply with malloc, so it is released with free; a failed request yields
    // null.
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection, cookie, nullptr), &std::free);
    // When the pointer is on another screen, the window-relative coordinates do not apply.
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->win_x, reply->win_y);
}

std::unique_ptr<ClipboardBackend> loadNativeClipboardBackend() {
    if (!onX11())
        return nullptr;
    auto owner = XcbSelectionOwner::open();
    // With no selection owner, no X11 back end is offered.
    if (!owner)
        return nullptr;
    return std::make_unique<ClipboardBackendXcb>(
        std::move(owner), std::make_unique<ClipboardBackendQt>(), lastInputTime);
}
