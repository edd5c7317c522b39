#include "platform/win32/tform.h"

#include "core/layout_scaling.h"
#include "platform/exceptions.h"
#include "platform/win32/display_scale.h"
#include "platform/win32/tapplication.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/window_class.h"
#include "platform/win32/window_procedure.h"

#include <windows.h>

#include <algorithm>

namespace {

LRESULT handleFormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handleMessage(message, wParam, lParam);
}

const wchar_t* formClass() {
    static const wchar_t* const name =
        registerWindowClass(L"TForm", guardedWindowProcedure<handleFormMessage>, 0,
                            LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
    return name;
}

int CALLBACK noteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) noexcept {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool faceExists(const std::wstring& face, BYTE charset) {
    LOGFONTW wanted{};
    wanted.lfCharSet = charset;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The designed face in its character set at `dpi`; where the system lacks it, the system's
// message font, which the system gives at its own dots per inch.
OwnedFont windowFont(const FormDefinition& definition, int dpi) {
    const std::wstring face = wideText(definition.fontName);
    const auto charset = static_cast<BYTE>(definition.fontCharset);
    LOGFONTW font{};
    if (faceExists(face, charset)) {
        font.lfHeight = scaledFontHeight(definition.fontHeight, dpi);
        font.lfCharSet = charset;
        face.copy(font.lfFaceName, LF_FACESIZE - 1);
    } else {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font = metrics.lfMessageFont;
        font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi());
    }
    OwnedFont made(CreateFontIndirectW(&font));
    if (!made)
        throw EOutOfResources();
    return made;
}

int heightOfZero(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, L"0", 1, &size);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size.cy;
}

// The designed frame (outer bounds, at 96 dpi) at `dpi`.
Bounds frameAt(const Bounds& frame, int dpi) {
    return {scaledToDpi(frame.left, dpi), scaledToDpi(frame.top, dpi),
            scaledToDpi(frame.width, dpi), scaledToDpi(frame.height, dpi)};
}

HWND makeFormWindow(const FormDefinition& definition, int dpi) {
    const Bounds frame = frameAt(definition.frame, dpi);
    HWND window =
        CreateWindowExW(WS_EX_CONTROLPARENT, formClass(), wideText(definition.caption).c_str(),
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, frame.left,
                        frame.top, frame.width, frame.height, win32Application().Handle(), nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw EOutOfResources();
    return window;
}

} // namespace

std::unique_ptr<TForm::Native> TForm::makeNative(TForm&, const FormDefinition& definition) {
    return std::make_unique<Win32Form>(definition);
}

// Made at the system's dots per inch; a window that the system puts on a monitor of another
// scale at once is sized for that monitor.
Win32Form::Win32Form(const FormDefinition& definition)
    : definition_(definition)
    , dpi_(systemDpi())
    , handle_(makeFormWindow(definition, dpi_))
    , scroller_(
          handle_, [this] { return contentExtent(); },
          [this](const Bounds& view) { placeControls(view); }) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (const int shown = dpiOfWindow(handle_); shown != dpi_) {
        dpi_ = shown;
        const Bounds frame = frameAt(definition.frame, dpi_);
        SetWindowPos(handle_, nullptr, 0, 0, frame.width, frame.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    font_ = windowFont(definition, dpi_);
}

Win32Form::~Win32Form() {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
}

std::string Win32Form::caption() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(handle_, text.data(), int(text.size()))));
    return utf8Text(text);
}

void Win32Form::setCaption(const std::string& caption) {
    SetWindowTextW(handle_, wideText(caption).c_str());
}

void Win32Form::removeControl(Win32Control* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void Win32Form::loaded() {
    layOut();
    orderControls();
    focusFirstTabStop();
}

// Every control takes its designed bounds scaled by the height of "0" in the window font, and
// the font itself.
void Win32Form::layOut() {
    measuredTextHeight_ = heightOfZero(font_.get());
    for (Win32Control* control : controls_) {
        control->scaleTo(scaledBounds(control->definition().bounds, measuredTextHeight_));
        SendMessageW(control->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        control->fontChanged();
    }
    scroller_.fit();
}

// The window moved to a monitor of another scale: the font and the layout follow, and the
// window takes the rectangle the system suggests, which keeps it where the user put it.
void Win32Form::changeDpi(int dpi, const RECT& suggested) {
    OwnedFont font = windowFont(definition_, dpi);
    dpi_ = dpi;
    font_ = std::move(font);
    layOut();
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle_, nullptr, TRUE);
}

std::array<int, 2> Win32Form::contentExtent() const {
    std::array<int, 2> extent = {0, 0};
    for (const Win32Control* control : controls_) {
        const Bounds& bounds = control->bounds();
        extent[0] = std::max(extent[0], bounds.left + bounds.width);
        extent[1] = std::max(extent[1], bounds.top + bounds.height);
    }
    return extent;
}

void Win32Form::placeControls(const Bounds& view) {
    for (Win32Control* control : controls_)
        control->place(view);
}

// Later components lie above earlier ones, and the buttons above everything else. The system
// walks Tab and the arrow keys from the top down, so the buttons go in Tab order, first on top.
void Win32Form::orderControls() {
    std::vector<Win32Control*> bottomUp;
    for (Win32Control* control : controls_)
        if (control->definition().tabOrder == kNoTabStop)
            bottomUp.push_back(control);
    std::vector<Win32Control*> tabStops;
    for (Win32Control* control : controls_)
        if (control->definition().tabOrder != kNoTabStop)
            tabStops.push_back(control);
    std::sort(tabStops.begin(), tabStops.end(), [](Win32Control* a, Win32Control* b) {
        return a->definition().tabOrder > b->definition().tabOrder;
    });
    bottomUp.insert(bottomUp.end(), tabStops.begin(), tabStops.end());
    for (Win32Control* control : bottomUp)
        SetWindowPos(control->Handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Form::focusFirstTabStop() {
    lastFocus_ = GetNextDlgTabItem(handle_, nullptr, FALSE);
}

// Enter on a focused button: the system's dialog keys ask the window for its default button
// (IDOK) and the focused button is it.
bool Win32Form::pressFocusedButton() {
    HWND focused = GetFocus();
    auto* control = focused ? Win32Control::of(focused) : nullptr;
    if (!control || control->definition().tabOrder == kNoTabStop)
        return false;
    SendMessageW(focused, BM_CLICK, 0, 0);
    return true;
}

// What a dialog does with WM_NEXTDLGCTL: with `direct`, the focus goes to the window `target`;
// otherwise to the next tab stop, or the previous one when `target` is non-zero.
void Win32Form::moveFocus(std::uintptr_t target, std::intptr_t direct) {
    HWND next = direct ? reinterpret_cast<HWND>(target)
                       : GetNextDlgTabItem(handle_, GetFocus(), target != 0);
    if (next)
        SetFocus(next);
}

std::intptr_t Win32Form::handleMessage(unsigned message, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
    switch (message) {
    case WM_COMMAND:
        if (lParam) {
            if (Win32Control* control = Win32Control::of(reinterpret_cast<HWND>(lParam)))
                control->notified(HIWORD(wParam));
        } else if (LOWORD(wParam) == IDOK) {
            pressFocusedButton();
        }
        return 0;
    case WM_NEXTDLGCTL: // the dialog keys move the focus: Tab and Shift+Tab, the arrows
        moveFocus(wParam, lParam);
        return 0;
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<std::intptr_t>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            lastFocus_ = GetFocus();
        break;
    case WM_SETFOCUS:
        if (lastFocus_ && IsChild(handle_, lastFocus_))
            SetFocus(lastFocus_);
        return 0;
    case WM_SYSCOMMAND:
        // Minimized, the window goes with its taskbar entry: the application window hides it.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(GetWindow(handle_, GW_OWNER), SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_SIZE:
        scroller_.fit();
        return 0;
    case WM_DPICHANGED:
        changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        scroller_.handle(message, wParam);
        return 0;
    case WM_CLOSE:
        // Closed while a handler waits (for the clipboard): the close comes once it has ended.
        if (win32Application().putOffClose())
            return 0;
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}
