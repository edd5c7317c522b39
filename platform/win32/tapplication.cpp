/*
 * Runs the program over Win32: it makes the application window that owns the main window and every
 * message box, drives the message loop, shows error boxes, and lets a handler wait on an event
 * while the windows keep repainting. waitFor, putOffClose and handlerEnded share two flags. While
 * waiting_ is set, a close of the main window is only recorded in closePutOff_, and the wait ends
 * with Closing. Once the handler that waited has returned, handlerEnded posts WM_CLOSE again.
 * Input is dropped during a wait, so no handler starts inside another.
 */
#include "platform/win32/tapplication.h"

#include "core/application_title.h"
#include "platform/win32/application_window.h"
#include "platform/win32/tform.h"
#include "platform/win32/win32_text.h"

#include <windows.h>

#include <utility>

namespace {

std::string pathOfExecutable() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the buffer's size when the path was cut short, so the buffer
    // doubles until a shorter length comes back. For example, a 300-character path fills the
    // 260-character buffer, and the retry with 520 returns 300.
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
            // The quit message is posted again so that GetMessageW in run still sees it and ends
            // the loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        // Input is taken off the queue and dropped, not kept for later.
        if (isInput(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

constexpr wchar_t kUnknownFailureText[] = L"不明な例外が発生しました.";

HWND mainWindow() {
    const TApplication* application = TApplication::current();
    TForm* main = application ? application->MainForm() : nullptr;
    return main ? win32Form(*main).Handle() : nullptr;
}

} // namespace

std::unique_ptr<TApplication::Native> TApplication::makeNative(int&, char**) {
    return std::make_unique<Win32Application>();
}

Win32Application& win32Application() {
    return static_cast<Win32Application&>(TApplication::current()->native());
}

Win32Application::Win32Application()
    : window_(
          makeApplicationWindow(GetModuleHandleW(nullptr), applicationTitle(pathOfExecutable()))) {}

Win32Application::~Win32Application() {
    DestroyWindow(window_);
}

std::string Win32Application::executablePath() const {
    return pathOfExecutable();
}

void Win32Application::run(TForm* mainForm) {
    if (!mainForm)
        return;
    HWND main = win32Form(*mainForm).Handle();
    ShowWindow(window_, SW_SHOWNOACTIVATE); // the taskbar entry
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // IsDialogMessageW gives the main window dialog keyboard navigation; a message it handled
        // is not dispatched a second time.
        if (IsDialogMessageW(main, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Application::showErrorBox(const std::string& title, const std::string& text) noexcept {
    std::wstring wideTitle, wide;
    try {
        wideTitle = wideText(title);
        wide = wideText(text);
    } catch (...) {
        wide.clear();
    }
    HWND main = mainWindow();
    // EnableWindow returns zero when the window had been enabled, so wasEnabled holds only when
    // this call disabled it, and only then is the window enabled again.
    const bool wasEnabled = main && !EnableWindow(main, FALSE);
    MessageBoxW(window_, wide.empty() ? kUnknownFailureText : wide.c_str(), wideTitle.c_str(),
                MB_OK | MB_ICONSTOP);
    if (wasEnabled)
        EnableWindow(main, TRUE);
}

void Win32Application::handlerEnded() noexcept {
    // Inside a wait nothing happens. The exchange clears the flag, so one put-off close is posted
    // exactly once.
    if (waiting_ || !std::exchange(closePutOff_, false))
        return;
    if (HWND main = mainWindow())
        PostMessageW(main, WM_CLOSE, 0, 0);
}

Win32Application::WaitOutcome Win32Application::waitFor(void* event, unsigned long milliseconds) {
    // outer is true only for the wait that set waiting_, so a nested wait leaves the flag set for
    // the wait around it.
    const bool outer = !std::exchange(waiting_, true);
    // An absolute deadline bounds the whole wait across wake-ups: with 1000 ms asked and 400
    // already spent, the next sleep is at most 600.
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    WaitOutcome outcome = WaitOutcome::TimedOut;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        // Checked first in each round, so a close put off while messages were pumped ends the wait
        // before the next sleep.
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
        // Any other result means messages arrived and falls through to pumping them.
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

bool Win32Application::putOffClose() {
    // A close is recorded only during a wait; outside one, the false result lets the caller close
    // at once.
    if (waiting_)
        closePutOff_ = true;
    return waiting_;
}
