// Driving lumvex.exe's window the way only a Windows program can.
#include "commands.h"

#include "output.h"

#include <windows.h>

#include <string>

// Every top-level window with the exact title (lumvex's main window and its taskbar entry may
// share one) is told to scroll to its right end, as a press of End on the horizontal bar would.
int scrollRightEnd(const Arguments& arguments) {
    unsigned long scrolled = 0;
    for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, arguments[0].c_str()); window;
         window = FindWindowExW(nullptr, window, nullptr, arguments[0].c_str())) {
        SendMessageW(window, WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
        ++scrolled;
    }
    if (scrolled == 0)
        fail("no window titled " + utf8(arguments[0]));
    printLine(numberedLine("scrolled:", {scrolled}));
    return 0;
}

namespace {

// lumvex's main window (class TForm) with the exact title.
HWND mainWindowTitled(const std::wstring& title) {
    HWND window = FindWindowExW(nullptr, nullptr, L"TForm", title.c_str());
    if (!window)
        fail("no main window titled " + utf8(title));
    return window;
}

BOOL CALLBACK printChild(HWND child, LPARAM form) {
    wchar_t kind[64] = {};
    GetClassNameW(child, kind, 64);
    RECT bounds{};
    GetWindowRect(child, &bounds);
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(form), reinterpret_cast<POINT*>(&bounds), 2);
    printLine(numberedLine("child: " + utf8(kind),
                           {static_cast<unsigned long>(bounds.left),
                            static_cast<unsigned long>(bounds.top),
                            static_cast<unsigned long>(bounds.right - bounds.left),
                            static_cast<unsigned long>(bounds.bottom - bounds.top)}));
    return TRUE;
}

} // namespace

// The main window's client size, then each child window's class and bounds (left, top, width,
// height) in client coordinates, in the system's z-order.
int printLayout(const Arguments& arguments) {
    HWND form = mainWindowTitled(arguments[0]);
    RECT client{};
    GetClientRect(form, &client);
    printLine(numberedLine("client:", {static_cast<unsigned long>(client.right),
                                       static_cast<unsigned long>(client.bottom)}));
    EnumChildWindows(form, printChild, reinterpret_cast<LPARAM>(form));
    return 0;
}
