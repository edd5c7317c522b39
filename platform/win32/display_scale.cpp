#include "platform/win32/display_scale.h"

#include <windows.h>

namespace {

// GetDpiForWindow is looked up at run time: Windows before 10 1607 lacks it, and a program
// that imported it would not start there.
using DpiForWindow = UINT(WINAPI*)(HWND);

DpiForWindow dpiForWindow() {
    static const auto function = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

} // namespace

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignedDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignedDpi;
}

int dpiOfWindow(HWND window) {
    if (const DpiForWindow function = dpiForWindow(); function && window)
        if (const UINT dpi = function(window); dpi > 0)
            return static_cast<int>(dpi);
    return systemDpi();
}

int scaledToDpi(int designed, int dpi) {
    return MulDiv(designed, dpi, kDesignedDpi);
}
