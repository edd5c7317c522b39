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

// The client area without bars decides which bars show: a bar narrows the area for the other
// one, so one may bring the other. Setting the range shows or hides a bar, which sizes the
// client area again; that WM_SIZE finds the bars already fitted.
void ClientScroller::fit() {
    if (fitting_)
        return;
    fitting_ = true;
    const std::array<int, 2> reach = extent_();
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
    followPositions();
    placeContent();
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
    if (followPositions())
        placeContent();
}

// The bars' positions, which the system keeps within their ranges.
bool ClientScroller::followPositions() {
    const std::array<int, 2> positions = {GetScrollPos(window_, SB_HORZ),
                                          GetScrollPos(window_, SB_VERT)};
    return std::exchange(offset_, positions) != positions;
}

void ClientScroller::placeContent() {
    RECT client{};
    GetClientRect(window_, &client);
    place_(Bounds{offset_[SB_HORZ], offset_[SB_VERT], int(client.right), int(client.bottom)});
}
