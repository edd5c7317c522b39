#pragma once

#include <windows.h>

#include <functional>
#include <map>

// A hidden top-level window for the clipboard to name as its owner. The messages the clipboard
// sends it go to the handlers set with `on`; a handler that throws ends the message loop with
// exit code 1, its failure reported.
class OwnerWindow {
public:
    using Handler = std::function<void(WPARAM)>;

    OwnerWindow();
    ~OwnerWindow();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND handle() const { return window_; }
    void on(UINT message, Handler handler) { handlers_[message] = std::move(handler); }

    // Delivers the thread's messages until PostQuitMessage or the window's end; the exit code.
    static int runMessageLoop();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool dispatch(UINT message, WPARAM wParam);

    std::map<UINT, Handler> handlers_;
    HWND window_ = nullptr;
};
