#pragma once

#include "platform/tform.h"
#include "platform/tobject.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

// The application object: title and icon, ownership of the main window, the message loop and
// the error box. Exceptions never unwind through the window system's or the toolkit's event
// dispatch: event handlers run through dispatchEvent() (event_dispatch.h).
class TApplication : public TObject {
public:
    // The back end's application.
    class Native {
    public:
        virtual ~Native() = default;
        // The program's file, whose name is the application title.
        virtual std::string executablePath() const = 0;
        // Shows the main window (if any) and runs the message loop until it ends.
        virtual void run(TForm* mainForm) = 0;
        // The main window is gone: what the program placed on the clipboard stays available.
        virtual void windowsClosed() = 0;
        // The error box: `text` with the title as caption, one OK button and the stop icon,
        // modal to every window of the program.
        virtual void showErrorBox(const std::string& title, const std::string& text) noexcept = 0;
        // An event handler has ended.
        virtual void handlerEnded() noexcept = 0;
    };

    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* current();

    // The title from the executable's file name; captions every error box.
    std::string Title() const { return title_; }

    void Initialize() {}

    // Constructs the main window with the application as owner. `form` stays null when
    // construction fails and the exception passes on.
    template <typename Form> void CreateForm(Form*& form) {
        form = nullptr;
        auto created = std::make_unique<Form>();
        form = created.get();
        mainForm_ = std::move(created);
    }

    // The main window, or null before CreateForm and once it has closed.
    TForm* MainForm() const { return mainForm_.get(); }

    // Shows the main window and runs the message loop until the main window closes. The window
    // then goes at once; what the program placed on the clipboard stays available.
    void Run();

    // The error box: the message with "." appended. Never throws: where the text cannot be
    // built, the box says the failure is unknown.
    void ShowException(const std::exception& error) noexcept;

    // Runs the entry steps; an exception that leaves them is shown and makes the result 1.
    int runGuarded(const std::function<void()>& steps);

    // Inside a catch block around an event handler: shows the exception being handled.
    void handlerFailed() noexcept;
    // After every event handler, failed or not.
    void handlerEnded() noexcept { native_->handlerEnded(); }

    Native& native() const { return *native_; }

private:
    static std::unique_ptr<Native> makeNative(int& argc, char** argv);

    std::unique_ptr<Native> native_;
    std::string title_;
    std::unique_ptr<TForm> mainForm_;
};
