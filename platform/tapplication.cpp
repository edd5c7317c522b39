/*
 * Keeps the one live application reachable through current(), derives the title from the
 * executable path, runs the loop and shows every failure in the error box.
 */
#include "platform/tapplication.h"

#include "core/application_title.h"
#include "core/error_text.h"
#include "platform/guarded_call.h"

namespace {

TApplication* theApplication = nullptr;

constexpr char kUnknownFailureText[] = "不明な例外が発生しました.";

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : native_(makeNative(argc, argv))
    , title_(applicationTitle(native_->executablePath())) {
    // Registered only after the back end and title are built.
    theApplication = this;
}

TApplication::~TApplication() {
    // The main form is destroyed while current() still returns this application.
    mainForm_.reset();
    theApplication = nullptr;
}

TApplication* TApplication::current() {
    return theApplication;
}

void TApplication::Run() {
    native_->run(mainForm_.get());
    // The form goes before windowsClosed, so what it placed on the clipboard stays available.
    mainForm_.reset();
    native_->windowsClosed();
}

void TApplication::ShowException(const std::exception& error) noexcept {
    std::string text;
    try {
        text = errorBoxText(error.what());
    } catch (...) {
        text.clear();
    }
    native_->showErrorBox(title_, text.empty() ? kUnknownFailureText : text);
}

int TApplication::runGuarded(const std::function<void()>& steps) {
    const bool ran =
        callShowingFailure(steps, [this](const std::exception& error) { ShowException(error); });
    // 0 when the steps finished, 1 when an exception was shown.
    return ran ? 0 : 1;
}

void TApplication::handlerFailed() noexcept {
    try {
        showCurrentFailure([this](const std::exception& error) { ShowException(error); });
    } catch (...) {
        // Last resort when even showing the failure throws.
        native_->showErrorBox(title_, kUnknownFailureText);
    }
}
