/*
 * Creates the application window and answers its messages: clipboard rendering messages go first
 * to the delayed-rendering handler, activation is passed on to an owned window, and everything
 * else gets the default handling.
 */
#include "platform/win32/application_window.h"

#include "platform/exceptions.h"
#include "platform/win32/delayed_rendering.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/window_class.h"
#include "platform/win32/window_procedure.h"

#include <windows.h>

namespace {

LRESULT handleApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (handleDelayedRendering(window, message, wParam))
        return 0;
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        // GetLastActivePopup gives the window itself when none of its owned popups was active; a
        // disabled popup is passed over too, so the default handling runs, while returning 0 after
        // SetActiveWindow skips it.
        HWND last = GetLastActivePopup(window);
        if (last != window && IsWindowEnabled(last)) {
            SetActiveWindow(last);
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HWND makeApplicationWindow(HINSTANCE instance, const std::string& title) {
    const wchar_t* windowClass =
        registerWindowClass(L"TApplication", guardedWindowProcedure<handleApplicationMessage>, 0,
                            LoadIconW(instance, L"MAINICON"));
    HWND window =
        CreateWindowExW(0, windowClass, wideText(title).c_str(),
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, instance, nullptr);
    // A null handle from CreateWindowExW is reported as EOutOfResources.
    if (!window)
        throw EOutOfResources();
    return window;
}
