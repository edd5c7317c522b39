/*
 * Registers a window class for the running module, treating a name already registered as success,
 * so the same class may be registered again and the name still comes back.
 */
#include "platform/win32/window_class.h"

#include "platform/exceptions.h"

const wchar_t* registerWindowClass(const wchar_t* name, WNDPROC procedure, UINT style, HICON icon) {
    WNDCLASSW windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    if (!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw EOutOfResources();
    return name;
}
