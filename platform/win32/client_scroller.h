#pragma once

#include "platform/win32/win32_handles.h"

#include <array>
#include <cstdint>

// Scrolls a window's client area as a whole: while the children reach past the client area's
// right or bottom edge, the window shows a horizontal or vertical scroll bar (or both), and the
// bars and the mouse wheel move every child. The window needs WS_HSCROLL and WS_VSCROLL.
class ClientScroller {
public:
    explicit ClientScroller(HWND__* window)
        : window_(window) {}

    // The client area or a child changed size or place: the bars follow, and the children
    // move back where the scroll position had to shrink.
    void fit();

    // Scrolls as WM_HSCROLL, WM_VSCROLL, WM_MOUSEWHEEL or WM_MOUSEHWHEEL asks.
    void handle(unsigned message, std::uintptr_t wParam);

private:
    void scrollBy(int bar, int distance);
    void scrollTo(int bar, int position);
    void followPosition(int bar);
    std::array<int, 2> extent() const;

    HWND__* window_;
    // By scroll bar: SB_HORZ, SB_VERT.
    std::array<int, 2> offset_ = {0, 0};
    bool fitting_ = false;
};
