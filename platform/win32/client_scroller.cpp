#include "platform/win32/client_scroller.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace {

// The distance of a click on a bar's arrow, in pixels.
constexpr int kLine = 20;

SCROLLINFO scrollInfo(HWND window, int bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    return info;
}

// The pixels one notch of the wheel scrolls.
int wheelStep() {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines == WHEEL_PAGESCROLL ? kLine * 3 : kLine * static_cast<int>(lines);
}

} // namespace

// How far the visible children reach right and down from the unscrolled origin.
std::array<int, 2> ClientScroller::extent() const {
    std::array<int, 2> extent = {0, 0};
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT bounds{};
        GetWindowRect(child, &bounds);
        MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&bounds), 2);
        extent[SB_HORZ] = std::max(extent[SB_HORZ], int(bounds.right) + offset_[SB_HORZ]);
        extent[SB_VERT] = std::max(extent[SB_VERT], int(bounds.bottom) + offset_[SB_VERT]);
    }
    return extent;
}

// The client area without bars decides which bars show: a bar narrows the area for the other
// one, so one may bring the other. Setting the range shows or hides a bar, which sizes the
// client area again; that WM_SIZE finds the bars already fitted.
void ClientScroller::fit() {
    if (fitting_)
        return;
    fitting_ = true;
    const std::array<int, 2> reach = extent();
    RECT client{};
    GetClientRect(window_, &client);
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int fullWidth = client.right + (style & WS_VSCROLL ? barWidth : 0);
    const int fullHeight = client.bottom + (style & WS_HSCROLL ? barHeight : 0);
    bool horizontal = reach[SB_HORZ] > fullWidth;
    bool vertical = reach[SB_VERT] > fullHeight;
    vertical = vertical || (horizontal && reach[SB_VERT] > fullHeight - barHeight);
    horizontal = horizontal || (vertical && reach[SB_HORZ] > fullWidth - barWidth);
    const int page[2] = {fullWidth - (vertical ? barWidth : 0),
                         fullHeight - (horizontal ? barHeight : 0)};
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = std::max(reach[bar] - 1, 0);
        info.nPage = static_cast<UINT>(std::max(page[bar], 0));
        info.nPos = offset_[bar];
        SetScrollInfo(window_, bar, &info, TRUE);
    }
    fitting_ = false;
    followPosition(SB_HORZ);
    followPosition(SB_VERT);
}

void ClientScroller::handle(unsigned message, std::uintptr_t wParam) {
    const int bar = message == WM_VSCROLL || message == WM_MOUSEWHEEL ? SB_VERT : SB_HORZ;
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const SCROLLINFO info = scrollInfo(window_, bar);
        const int page = static_cast<int>(info.nPage);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            scrollBy(bar, -kLine);
            break;
        case SB_LINEDOWN:
            scrollBy(bar, kLine);
            break;
        case SB_PAGEUP:
            scrollBy(bar, -page);
            break;
        case SB_PAGEDOWN:
            scrollBy(bar, page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            scrollTo(bar, info.nTrackPos);
            break;
        case SB_TOP:
            scrollTo(bar, info.nMin);
            break;
        case SB_BOTTOM:
            scrollTo(bar, info.nMax);
            break;
        default:
            break;
        }
        break;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // The wheel turned away from the user scrolls up; tilted right, right.
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        const int sign = message == WM_MOUSEWHEEL ? -1 : 1;
        scrollBy(bar, sign * delta * wheelStep() / WHEEL_DELTA);
        break;
    }
    default:
        break;
    }
}

void ClientScroller::scrollBy(int bar, int distance) {
    scrollTo(bar, offset_[bar] + distance);
}

void ClientScroller::scrollTo(int bar, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window_, bar, &info, TRUE);
    followPosition(bar);
}

// Moves the children to the bar's position, which the system keeps within the range.
void ClientScroller::followPosition(int bar) {
    const int position = GetScrollPos(window_, bar);
    const int distance = std::exchange(offset_[bar], position) - position;
    if (distance == 0)
        return;
    ScrollWindowEx(window_, bar == SB_HORZ ? distance : 0, bar == SB_VERT ? distance : 0, nullptr,
                   nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}
