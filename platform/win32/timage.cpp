#include "platform/win32/timage.h"

#include "platform/exceptions.h"
#include "platform/win32/event_dispatch.h"
#include "platform/win32/tform.h"
#include "platform/win32/window_class.h"
#include "platform/win32/window_procedure.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>

namespace {

LRESULT handleImageMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const wchar_t* imageClass() {
    static const wchar_t* const name = registerWindowClass(
        L"TImage", guardedWindowProcedure<handleImageMessage>, CS_DBLCLKS, nullptr);
    return name;
}

TShiftState shiftStateOf(unsigned keys, bool doubleClick) {
    TShiftState state;
    if (keys & MK_SHIFT)
        state << ssShift;
    if (keys & MK_CONTROL)
        state << ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        state << ssAlt;
    if (keys & MK_LBUTTON)
        state << ssLeft;
    if (keys & MK_RBUTTON)
        state << ssRight;
    if (keys & MK_MBUTTON)
        state << ssMiddle;
    if (doubleClick)
        state << ssDouble;
    return state;
}

} // namespace

TImage::TImage(TForm* owner, const ComponentDefinition& definition)
    : Win32Control(*owner, definition, imageClass(), 0)
    , autoSize_(definition.autoSize) {
    owner->adopt(this);
}

void TImage::setPicture(TBitmap picture) {
    picture_ = std::move(picture);
    if (autoSize_ && picture_.width() > 0 && picture_.height() > 0)
        setSize(picture_.width(), picture_.height());
    Changed();
}

TBitmap& TImage::canvas() {
    if (picture_.empty())
        setPicture(TBitmap::white(bounds().width, bounds().height));
    return picture_;
}

PixelView TImage::canvasPixels() {
    return canvas().pixels();
}

TColor TImage::Pixels(int x, int y) {
    return TColor{static_cast<std::uint32_t>(GetPixel(canvas().dc(), x, y))};
}

void TImage::fillCanvas(TColor color) {
    TBitmap& bitmap = canvas();
    const OwnedBrush brush(CreateSolidBrush(color.bits()));
    const RECT all{0, 0, bitmap.width(), bitmap.height()};
    if (!brush || !FillRect(bitmap.dc(), &all, brush.get()))
        throw EOutOfResources();
}

void TImage::Changed() {
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TImage::Refresh() {
    Changed();
    UpdateWindow(Handle());
}

void TImage::paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Handle(), &paint);
    if (!picture_.empty())
        BitBlt(dc, 0, 0, shown_.width, shown_.height, picture_.dc(), shown_.left, shown_.top,
               SRCCOPY);
    EndPaint(Handle(), &paint);
}

// The window shows the part of the control the view holds: it is placed and sized within the
// client area, with the control's part cut off to the left and above remembered, so that it
// paints and reports positions as the whole control would.
void TImage::place(const Bounds& view) {
    const int left = std::max(bounds().left, view.left);
    const int top = std::max(bounds().top, view.top);
    const int right = std::min(bounds().left + bounds().width, view.left + view.width);
    const int bottom = std::min(bounds().top + bounds().height, view.top + view.height);
    const Bounds shown{left - bounds().left, top - bounds().top, std::max(right - left, 0),
                       std::max(bottom - top, 0)};
    const Bounds window{left - view.left, top - view.top, shown.width, shown.height};
    // Placed again as it was (another control changed size): no repaint, no flicker.
    if (shown == shown_ && window == window_)
        return;
    shown_ = shown;
    window_ = window;
    SetWindowPos(Handle(), nullptr, window.left, window.top, window.width, window.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    Changed();
}

void TImage::mouseDown(TMouseButton button, unsigned keys, int x, int y, bool doubleClick) {
    SetCapture(Handle());
    const TShiftState shift = shiftStateOf(keys, doubleClick);
    const int X = x + shown_.left;
    const int Y = y + shown_.top;
    dispatchEvent([&] {
        if (OnMouseDown)
            OnMouseDown(this, button, shift, X, Y);
    });
}

void TImage::mouseMove(unsigned keys, int x, int y) {
    const TShiftState shift = shiftStateOf(keys, false);
    const int X = x + shown_.left;
    const int Y = y + shown_.top;
    dispatchEvent([&] {
        if (OnMouseMove)
            OnMouseMove(this, shift, X, Y);
    });
}

namespace {

LRESULT handleImageMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* image = dynamic_cast<TImage*>(Win32Control::of(window));
    const auto keys = static_cast<unsigned>(wParam);
    if (!image)
        return DefWindowProcW(window, message, wParam, lParam);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_PAINT:
        image->paint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        image->mouseDown(mbLeft, keys, x, y, message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        image->mouseDown(mbRight, keys, x, y, message == WM_RBUTTONDBLCLK);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        image->mouseDown(mbMiddle, keys, x, y, message == WM_MBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        image->mouseMove(keys, x, y);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            ReleaseCapture();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace
