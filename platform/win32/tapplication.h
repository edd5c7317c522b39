#pragma once

#include "platform/tapplication.h"
#include "platform/win32/win32_handles.h"

#include <string>

// The application over Win32: the application window (the taskbar entry; it owns the main
// window and every message box), the message loop, the error box and waits that keep the
// windows answering.
class Win32Application : public TApplication::Native {
public:
    Win32Application();
    ~Win32Application() override;
    Win32Application(const Win32Application&) = delete;
    Win32Application& operator=(const Win32Application&) = delete;

    HWND__* Handle() const { return window_; }

    std::string executablePath() const override;
    // Shows the application window and the main window and runs the message loop until the
    // main window closes. The keyboard moves among the buttons as in a dialog (Tab, Shift+Tab,
    // arrows, Enter, Space).
    void run(TForm* mainForm) override;
    void windowsClosed() override {}
    // The box is owned by the application window, with the main window disabled meanwhile.
    void showErrorBox(const std::string& title, const std::string& text) noexcept override;
    // A close of the main window put off by a wait goes ahead now.
    void handlerEnded() noexcept override;

    enum class WaitOutcome { Signalled, TimedOut, Closing };
    // Waits for the event object to be signalled, at most `milliseconds`, while the windows
    // repaint, move and can be closed; input to them is dropped meanwhile, so no handler runs
    // inside another. A close of the main window during the wait ends it (Closing) and is
    // carried out once the handler that waited has ended.
    WaitOutcome waitFor(void* event, unsigned long milliseconds);

    // From the main window: true when its close must wait for a wait to end.
    bool putOffClose();

private:
    HWND__* window_ = nullptr;
    bool waiting_ = false;
    bool closePutOff_ = false;
};

// The running program's application.
Win32Application& win32Application();
