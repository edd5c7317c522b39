/*
 * Backs the image control with a child window of its own class that paints from the picture's
 * bitmap and passes mouse presses and moves to the component's handlers. place() clips the
 * control's bounds to the form's view and keeps the clipped part in shown_. paint() copies that
 * part of the bitmap, and mouse positions are shifted by it into control coordinates. Drawing goes
 * through canvas(), which first makes a white bitmap of the control's size when there is no
 * picture. The class takes CS_DBLCLKS, so double clicks arrive as their own messages.
 */
#include "platform/win32/timage.h"

#include "platform/event_dispatch.h"
#include "platform/exceptions.h"
#include "platform/win32/tform.h"
#include "platform/win32/window_class.h"
#include "platform/win32/window_procedure.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>

namespace {

// Declared ahead so imageClass() can register it; it is defined at the end.
LRESULT handleImageMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const wchar_t* imageClass() {
    // The function-local static registers the class once, on first use.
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
    // The mouse messages' key flags have no Alt bit, so Alt is read from the keyboard state, where
    // a negative value means the key is down.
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

std::unique_ptr<TImage::Native> TImage::makeNative(TImage& image, TForm& owner,
                                                   const ComponentDefinition& definition) {
    return std::make_unique<Win32Image>(image, win32Form(owner), definition);
}

Win32Image::Win32Image(TImage& image, Win32Form& owner, const ComponentDefinition& definition)
    : Win32Control(owner, definition, imageClass(), 0)
    , image_(image)
    , autoSize_(definition.autoSize) {}

void Win32Image::setPicture(TBitmap picture) {
    picture_ = std::move(picture);
    // With autoSize, an empty picture leaves the control's size as it was.
    if (autoSize_ && !picture_.Empty())
        setSize(picture_.Width(), picture_.Height());
    changed();
}

void Win32Image::scaleTo(const Bounds& scaled) {
    if (autoSize_ && !picture_.Empty())
        setBounds({scaled.left, scaled.top, picture_.Width(), picture_.Height()});
    else
        Win32Control::scaleTo(scaled);
}

Win32Bitmap& Win32Image::canvas() {
    // Drawing on an empty image first gives it a white picture of the control's current size,
    // through setPicture so autoSize and the repaint apply.
    if (picture_.Empty())
        setPicture(bitmapOf(Win32Bitmap::white(bounds().width, bounds().height)));
    return *win32Bitmap(picture_);
}

PixelView Win32Image::canvasPixels() {
    return canvas().pixels();
}

TColor Win32Image::pixel(int x, int y) {
    // The COLORREF from GetPixel becomes the colour's bits as they are, the same form fillCanvas
    // passes to CreateSolidBrush.
    return TColor{static_cast<std::uint32_t>(GetPixel(canvas().dc(), x, y))};
}

void Win32Image::fillCanvas(TColor color) {
    Win32Bitmap& bitmap = canvas();
    const OwnedBrush brush(CreateSolidBrush(color.bits()));
    const RECT all{0, 0, bitmap.width(), bitmap.height()};
    if (!brush || !FillRect(bitmap.dc(), &all, brush.get()))
        throw EOutOfResources();
}

void Win32Image::changed() {
    // Erases the background (TRUE) and paints later; refresh() adds UpdateWindow so the paint
    // happens before it returns.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void Win32Image::refresh() {
    changed();
    UpdateWindow(Handle());
}

void Win32Image::paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Handle(), &paint);
    // The source offset is the part cut off: with shown_.left 50, window column 0 shows bitmap
    // column 50. Without a bitmap only the erased background shows.
    if (const Win32Bitmap* shown = shownBitmap())
        BitBlt(dc, 0, 0, shown_.width, shown_.height, shown->dc(), shown_.left, shown_.top,
               SRCCOPY);
    EndPaint(Handle(), &paint);
}

// The window shows the part of the control the view holds: it is placed and sized within the
// client area, with the control's part cut off to the left and above remembered, so that it
// paints and reports positions as the whole control would.
void Win32Image::place(const Bounds& view) {
    // Example: bounds {100, 40, 300, 200} and view {150, 0, 400, 180} give left 150, top 40, right
    // min(400, 550) = 400 and bottom min(240, 180) = 180. So shown is {50, 0, 250, 140} and the
    // window is {0, 40, 250, 140}. A control out of view gets a width or height of 0.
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
    // SWP_NOCOPYBITS drops the old client contents, which no longer match the new offset, and
    // changed() then repaints the whole window.
    SetWindowPos(Handle(), nullptr, window.left, window.top, window.width, window.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    changed();
}

void Win32Image::mouseDown(TMouseButton button, unsigned keys, int x, int y, bool doubleClick) {
    // Capture keeps the moves and the release coming to this window while a button is held, even
    // outside it.
    SetCapture(Handle());
    const TShiftState shift = shiftStateOf(keys, doubleClick);
    // Window coordinates plus the part cut off above and to the left give coordinates on the whole
    // control.
    const int X = x + shown_.left;
    const int Y = y + shown_.top;
    dispatchEvent([&] {
        if (image_.OnMouseDown)
            image_.OnMouseDown(&image_, button, shift, X, Y);
    });
}

void Win32Image::mouseMove(unsigned keys, int x, int y) {
    const TShiftState shift = shiftStateOf(keys, false);
    const int X = x + shown_.left;
    const int Y = y + shown_.top;
    dispatchEvent([&] {
        if (image_.OnMouseMove)
            image_.OnMouseMove(&image_, shift, X, Y);
    });
}

namespace {

LRESULT handleImageMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while the window is being created, before Win32Control stores itself in the user data,
    // and after its destructor clears it; such messages get default handling.
    auto* image = dynamic_cast<Win32Image*>(Win32Control::of(window));
    const auto keys = static_cast<unsigned>(wParam);
    if (!image)
        return DefWindowProcW(window, message, wParam, lParam);
    // The signed macros keep positions left of or above the window negative, as they come while
    // the mouse is captured.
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
        // On a button-up, wParam holds the buttons still down; the capture is released only when
        // none is left.
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            ReleaseCapture();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace
