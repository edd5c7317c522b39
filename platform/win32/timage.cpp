#include "platform/win32/timage.h"

#include "platform/win32/event_dispatch.h"
#include "platform/win32/tform.h"
#include "platform/win32/window_class.h"

#include <windows.h>
#include <windowsx.h>

namespace {

LRESULT CALLBACK imageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const wchar_t* imageClass() {
    static const wchar_t* const name =
        registerWindowClass(L"TImage", imageWindowProcedure, CS_DBLCLKS, nullptr);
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
    if (picture_.empty()) {
        RECT client{};
        GetClientRect(Handle(), &client);
        setPicture(TBitmap::white(client.right, client.bottom));
    }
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
    HBRUSH brush = CreateSolidBrush(color.bits());
    const RECT all{0, 0, bitmap.width(), bitmap.height()};
    FillRect(bitmap.dc(), &all, brush);
    DeleteObject(brush);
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
        BitBlt(dc, 0, 0, picture_.width(), picture_.height(), picture_.dc(), 0, 0, SRCCOPY);
    EndPaint(Handle(), &paint);
}

void TImage::mouseDown(TMouseButton button, unsigned keys, int x, int y, bool doubleClick) {
    SetCapture(Handle());
    const TShiftState shift = shiftStateOf(keys, doubleClick);
    dispatchEvent([&] {
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
    });
}

void TImage::mouseMove(unsigned keys, int x, int y) {
    const TShiftState shift = shiftStateOf(keys, false);
    dispatchEvent([&] {
        if (OnMouseMove)
            OnMouseMove(this, shift, x, y);
    });
}

namespace {

LRESULT CALLBACK imageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* image = dynamic_cast<TImage*>(Win32Control::of(window));
    const auto keys = static_cast<unsigned>(wParam);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    if (!image)
        return DefWindowProcW(window, message, wParam, lParam);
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
