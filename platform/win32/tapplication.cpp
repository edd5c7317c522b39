#include "platform/win32/tapplication.h"

#include "core/application_title.h"
#include "core/error_text.h"
#include "platform/guarded_call.h"
#include "platform/win32/application_window.h"
#include "platform/win32/win32_text.h"

#include <windows.h>

namespace {

TApplication* theApplication = nullptr;

std::string executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return utf8Text(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

TApplication::TApplication(HINSTANCE instance)
    : title_(applicationTitle(executablePath()))
    , window_(makeApplicationWindow(instance, title_)) {
    theApplication = this;
}

TApplication::~TApplication() {
    mainForm_.reset();
    DestroyWindow(window_);
    theApplication = nullptr;
}

TApplication* TApplication::current() {
    return theApplication;
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    HWND main = mainForm_->Handle();
    ShowWindow(window_, SW_SHOWNOACTIVATE); // the taskbar entry
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(main, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    mainForm_.reset();
}

void TApplication::ShowException(const std::exception& error) {
    HWND main = mainForm_ ? mainForm_->Handle() : nullptr;
    const bool wasEnabled = main && !EnableWindow(main, FALSE);
    MessageBoxW(window_, wideText(errorBoxText(error.what())).c_str(), wideText(title_).c_str(),
                MB_OK | MB_ICONSTOP);
    if (wasEnabled)
        EnableWindow(main, TRUE);
}

int TApplication::runGuarded(const std::function<void()>& steps) {
    return dispatchGuarded(steps) ? 0 : 1;
}

bool TApplication::dispatchGuarded(const std::function<void()>& handler) {
    return callShowingFailure(handler,
                              [this](const std::exception& error) { ShowException(error); });
}
