/*
 * Creates each component's child window on its form and links the window and the object both ways,
 * through GWLP_USERDATA and the form's control list. The destructor undoes both links before it
 * destroys the window. place() offsets the unscrolled bounds by the view, and setSize() tells the
 * form, so the scroll bars follow.
 */
#include "platform/win32/win32_control.h"

#include "platform/exceptions.h"
#include "platform/win32/tform.h"
#include "platform/win32/win32_text.h"

#include <windows.h>

Win32Control::Win32Control(Win32Form& owner, const ComponentDefinition& definition,
                           const wchar_t* windowClass, unsigned long style)
    : owner_(owner)
    , definition_(definition)
    , bounds_(definition.bounds) {
    const Bounds& bounds = definition.bounds;
    // A control without a tab stop is a group of its own, so the arrow keys, which move within
    // a group, go round the buttons only.
    if (definition.tabOrder == kNoTabStop)
        style |= WS_GROUP;
    // The window starts at the designed, unscaled bounds; the form scales it and places it again
    // when it is loaded.
    handle_ = CreateWindowExW(0, windowClass, wideText(definition.caption).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, bounds.left,
                              bounds.top, bounds.width, bounds.height, owner.Handle(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!handle_)
        throw EOutOfResources();
    // Messages that arrive before this line find no control through of().
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    owner_.addControl(this);
}

Win32Control::~Win32Control() {
    // The links go first, so messages sent during DestroyWindow find no control.
    owner_.removeControl(this);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
}

Win32Control* Win32Control::of(HWND window) {
    return reinterpret_cast<Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Control::place(const Bounds& view) {
    // Example: with bounds left 300 and view left 120, the window goes to x 180 on the client
    // area.
    SetWindowPos(handle_, nullptr, bounds_.left - view.left, bounds_.top - view.top, bounds_.width,
                 bounds_.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::setSize(int width, int height) {
    bounds_.width = width;
    bounds_.height = height;
    owner_.componentResized();
}
