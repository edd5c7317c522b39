/*
 * Creates a hidden window of a class registered once per process. Each window is tied to its
 * OwnerWindow through GWLP_USERDATA, so the static window procedure can hand messages to the
 * handlers stored in that object. Handled messages return 0, and others go to DefWindowProcW. A
 * handler that throws has its failure printed and posts a quit with code 1. Destroying the window
 * posts a quit with code 0, and either quit ends runMessageLoop.
 */
#include "owner_window.h"

#include "output.h"

#include <exception>

namespace {

constexpr wchar_t kClassName[] = L"lumvex_clipboard_peer";

void registerClass(WNDPROC procedure) {
    // The static lambda runs on the first call only, so the class is registered once. A failed
    // registration is remembered, and every later construction fails as well.
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered)
        failWithSystemError("cannot register the window class");
}

} // namespace

OwnerWindow::OwnerWindow() {
    registerClass(&OwnerWindow::procedure);
    // this is passed as the creation parameter, which procedure stores when WM_NCCREATE arrives.
    window_ = CreateWindowExW(0, kClassName, L"clipboard_peer", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    if (!window_)
        failWithSystemError("cannot create the owner window");
}

OwnerWindow::~OwnerWindow() {
    // IsWindow skips a handle whose window has already been destroyed.
    if (IsWindow(window_))
        DestroyWindow(window_);
}

int OwnerWindow::runMessageLoop() {
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and both end the loop. After WM_QUIT,
    // wParam holds the code given to PostQuitMessage.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// Exceptions stay on this side of the system's code that called the procedure.
bool OwnerWindow::dispatch(UINT message, WPARAM wParam) {
    const auto handler = handlers_.find(message);
    if (handler == handlers_.end())
        return false;
    try {
        handler->second(wParam);
    } catch (const std::exception& failure) {
        printError(failure.what());
        PostQuitMessage(1);
    }
    return true;
}

LRESULT CALLBACK OwnerWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer is stored on WM_NCCREATE. Any message that arrives before it finds the user data
    // still 0, so self is null and the message goes to DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<OwnerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    if (self && self->dispatch(message, wParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}
