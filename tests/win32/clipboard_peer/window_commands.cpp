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
