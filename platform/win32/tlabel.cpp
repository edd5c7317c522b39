/*
 * Shows a label as a STATIC child window, with SS_NOPREFIX so '&' shows as typed. It sizes itself
 * to its text, in the font its window has, whenever the caption or the font changes. The sizing
 * goes through setSize(), so the form's scroll range follows.
 */
#include "platform/win32/tlabel.h"

#include "platform/win32/tform.h"
#include "platform/win32/win32_text.h"

#include <windows.h>

std::unique_ptr<TLabel::Native> TLabel::makeNative(TLabel&, TForm& owner,
                                                   const ComponentDefinition& definition) {
    return std::make_unique<Win32Label>(win32Form(owner), definition);
}

Win32Label::Win32Label(Win32Form& owner, const ComponentDefinition& definition)
    : Win32Control(owner, definition, L"STATIC", SS_LEFT | SS_NOPREFIX) {}

std::string Win32Label::caption() const {
    // One more than the length leaves room for the terminating null GetWindowTextW writes; the
    // string is then cut to the characters copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), int(text.size()))));
    return utf8Text(text);
}

void Win32Label::setCaption(const std::string& caption) {
    SetWindowTextW(Handle(), wideText(caption).c_str());
    fontChanged();
}

void Win32Label::fontChanged() {
    const std::wstring text = wideText(caption());
    HDC dc = GetDC(Handle());
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    SIZE size{};
    // The extent covers the text as one line in the selected font; that becomes the label's size.
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(Handle(), dc);
    setSize(size.cx, size.cy);
}
