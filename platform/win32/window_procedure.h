#pragma once

#include "platform/event_dispatch.h"

#include <windows.h>

using MessageHandler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The entry the system calls for a window: no exception leaves it, since none may unwind
// through the system's frames. One that escapes the program's handling of a message is shown
// in the error box; the window is marked painted, so a failed paint does not come back at once.
template <MessageHandler handle>
LRESULT CALLBACK guardedWindowProcedure(HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) noexcept {
    try {
        return handle(window, message, wParam, lParam);
    } catch (...) {
        ValidateRect(window, nullptr);
        eventHandlerFailed();
        return 0;
    }
}
