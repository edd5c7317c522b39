#pragma once

#include "core/layout_scaling.h"
#include "platform/win32/win32_handles.h"

#include <array>
#include <cstdint>
#include <functional>

// Scrolls a window's client area as a whole: while its content reaches past the client area's
// right or bottom edge, the window shows a horizontal or vertical scroll bar (or both), and the
// bars and the mouse wheel move the view over the content. The content is told where the view
// is and places its windows itself: a window cannot be moved or sized beyond the 16-bit range,
// while a picture's content can be wider. The window needs WS_HSCROLL and WS_VSCROLL.
class ClientScroller {
public:
    // How far the content reaches right and down from its origin.
    using Extent = std::function<std::array<int, 2>()>;
    // Places the content for the view: the client area at the scroll position, in the
    // content's coordinates.
    using Place = std::function<void(const Bounds& view)>;

    ClientScroller(HWND__* window, Extent extent, Place place)
        : window_(window)
        , extent_(std::move(extent))
        , place_(std::move(place)) {}

    // The client area or the content changed size: the bars follow, and the content is placed
    // again (further back where the scroll position had to shrink).
    void fit();

    // Scrolls as WM_HSCROLL, WM_VSCROLL, WM_MOUSEWHEEL or WM_MOUSEHWHEEL asks.
    void handle(unsigned message, std::uintptr_t wParam);

private:
    void scrollBy(int bar, int distance);
    void scrollTo(int bar, int position);
    // Takes the bars' positions; true when the view moved.
    bool followPositions();
    void placeContent();

    HWND__* window_;
    Extent extent_;
    Place place_;
    // By scroll bar: SB_HORZ, SB_VERT.
    std::array<int, 2> offset_ = {0, 0};
    bool fitting_ = false;
};
