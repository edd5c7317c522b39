// Reading what a message box says, as text rather than pixels.
#include "commands.h"

#include "output.h"

#include <windows.h>

#include <string>
#include <utility>

namespace {

// MessageBox's dialog class, whichever program shows it.
constexpr wchar_t kDialogClass[] = L"#32770";

// The window's text. For a window of another process GetWindowTextW reads the text the system
// keeps for it, which is where a static control keeps its own.
std::wstring textOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

bool isStatic(HWND window) {
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    return lstrcmpiW(kind, L"Static") == 0;
}

// The box's message: the first static control with text; the icon's static (SS_ICON) is
// passed over.
BOOL CALLBACK findMessage(HWND child, LPARAM found) {
    if (!isStatic(child) || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        return TRUE;
    std::wstring text = textOf(child);
    if (text.empty())
        return TRUE;
    *reinterpret_cast<std::wstring*>(found) = std::move(text);
    return FALSE;
}

} // namespace

// The message of the first visible box titled so, of any process, as "text: ...".
int printBoxText(const Arguments& arguments) {
    const wchar_t* title = arguments[0].c_str();
    for (HWND box = FindWindowExW(nullptr, nullptr, kDialogClass, title); box;
         box = FindWindowExW(nullptr, box, kDialogClass, title)) {
        if (!IsWindowVisible(box))
            continue;
        std::wstring message;
        EnumChildWindows(box, findMessage, reinterpret_cast<LPARAM>(&message));
        if (message.empty())
            fail("the box titled " + utf8(arguments[0]) + " shows no message");
        printLine("text: " + utf8(message));
        return 0;
    }
    fail("no message box titled " + utf8(arguments[0]));
}
