#pragma once

#include "platform/tobject.h"
#include "platform/win32/tform.h"
#include "platform/win32/win32_handles.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

// The application object: title and icon, the application window (the taskbar entry; it owns
// the main window and every message box), ownership of the main window, the message loop, the
// error box and waits that keep the windows answering. Exceptions never unwind through the
// system's window procedures: event handlers run through dispatchEvent().
class TApplication : public TObject {
public:
    explicit TApplication(HINSTANCE__* instance);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* current();

    // The title from the executable's file name; captions every error box.
    std::string Title() const { return title_; }
    HWND__* Handle() const { return window_; }

    void Initialize() {}

    // Constructs the main window with the application as owner. `form` stays null when
    // construction fails and the exception passes on.
    template <typename Form> void CreateForm(Form*& form) {
        form = nullptr;
        auto created = std::make_unique<Form>();
        form = created.get();
        mainForm_ = std::move(created);
    }

    // Shows the application window and the main window and runs the message loop until the
    // main window closes. The keyboard moves among the buttons as in a dialog (Tab, Shift+Tab,
    // arrows, Enter, Space).
    void Run();

    // The error box: the message with "." appended, the title as caption, one OK button and
    // the stop icon, owned by the application window, with the main window disabled meanwhile.
    // Never throws: where the text cannot be built, the box says the failure is unknown.
    void ShowException(const std::exception& error) noexcept;

    // Runs the entry steps; an exception that leaves them is shown and makes the result 1.
    int runGuarded(const std::function<void()>& steps);

    // Inside a catch block around an event handler: shows the exception being handled. A close
    // of the main window put off by a wait goes ahead now.
    void handlerFailed() noexcept;
    void handlerEnded() noexcept;

    enum class WaitOutcome { Signalled, TimedOut, Closing };
    // Waits for the event object to be signalled, at most `milliseconds`, while the windows
    // repaint, move and can be closed; input to them is dropped meanwhile, so no handler runs
    // inside another. A close of the main window during the wait ends it (Closing) and is
    // carried out once the handler that waited has ended.
    WaitOutcome waitFor(void* event, unsigned long milliseconds);

    // From the main window: true when its close must wait for a wait to end.
    bool putOffClose();

private:
    void showErrorBox(const wchar_t* text) noexcept;

    std::string title_;
    std::wstring wideTitle_;
    HWND__* window_ = nullptr;
    std::unique_ptr<TForm> mainForm_;
    bool waiting_ = false;
    bool closePutOff_ = false;
};
