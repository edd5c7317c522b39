#include "platform/win32/tapplication.h"

#include "core/application_title.h"
#include "core/error_text.h"
#include "platform/guarded_call.h"
#include "platform/win32/application_window.h"
#include "platform/win32/win32_text.h"

#include <windows.h>

#include <utility>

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

// Input that reaches a window's client area or its keys; the system keys stay, so Alt+F4 and
// the window menu still work.
bool isInput(const MSG& message) {
    if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST)
        return true;
    const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    const bool systemKey = message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP ||
                           message.message == WM_SYSCHAR || message.message == WM_SYSDEADCHAR;
    return key && !systemKey;
}

// Handles what is queued but input; false once the quit message came, which is posted again
// for the message loop.
bool pumpAllButInput() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (isInput(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

constexpr wchar_t kUnknownFailureText[] = L"不明な例外が発生しました.";

} // namespace

TApplication::TApplication(HINSTANCE instance)
    : title_(applicationTitle(executablePath()))
    , wideTitle_(wideText(title_))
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

void TApplication::ShowException(const std::exception& error) noexcept {
    std::wstring text;
    try {
        text = wideText(errorBoxText(error.what()));
    } catch (...) {
        text.clear();
    }
    showErrorBox(text.empty() ? kUnknownFailureText : text.c_str());
}

void TApplication::showErrorBox(const wchar_t* text) noexcept {
    HWND main = mainForm_ ? mainForm_->Handle() : nullptr;
    const bool wasEnabled = main && !EnableWindow(main, FALSE);
    MessageBoxW(window_, text, wideTitle_.c_str(), MB_OK | MB_ICONSTOP);
    if (wasEnabled)
        EnableWindow(main, TRUE);
}

int TApplication::runGuarded(const std::function<void()>& steps) {
    const bool ran =
        callShowingFailure(steps, [this](const std::exception& error) { ShowException(error); });
    return ran ? 0 : 1;
}

void TApplication::handlerFailed() noexcept {
    try {
        showCurrentFailure([this](const std::exception& error) { ShowException(error); });
    } catch (...) {
        showErrorBox(kUnknownFailureText);
    }
}

void TApplication::handlerEnded() noexcept {
    if (waiting_ || !std::exchange(closePutOff_, false))
        return;
    if (mainForm_)
        PostMessageW(mainForm_->Handle(), WM_CLOSE, 0, 0);
}

TApplication::WaitOutcome TApplication::waitFor(void* event, unsigned long milliseconds) {
    const bool outer = !std::exchange(waiting_, true);
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    WaitOutcome outcome = WaitOutcome::TimedOut;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (closePutOff_) {
            outcome = WaitOutcome::Closing;
            break;
        }
        if (now >= deadline)
            break;
        const DWORD woken = MsgWaitForMultipleObjectsEx(1, &event, DWORD(deadline - now),
                                                        QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0) {
            outcome = WaitOutcome::Signalled;
            break;
        }
        if (woken == WAIT_FAILED)
            break;
        if (!pumpAllButInput()) {
            outcome = WaitOutcome::Closing;
            break;
        }
    }
    if (outer)
        waiting_ = false;
    return outcome;
}

bool TApplication::putOffClose() {
    if (waiting_)
        closePutOff_ = true;
    return waiting_;
}
