// Owning the clipboard with a format announced for delayed rendering: the data is made only
// when a program asks for it (WM_RENDERFORMAT), or when the owner is about to go
// (WM_RENDERALLFORMATS); or it never comes.
#include "commands.h"

#include "clipboard_access.h"
#include "output.h"
#include "owner_window.h"
#include "packed_dib.h"

#include <functional>
#include <string>

namespace {

// Announces the format with no data, so that the clipboard asks the owner for it.
void announce(HWND owner, UINT format) {
    replaceClipboard(owner, {{format, nullptr}});
    printLine("ready");
}

// As Microsoft documents it: the clipboard is opened for the rendering, and the data placed only
// while this window still owns it.
void renderAll(HWND owner, const std::function<void()>& render) {
    if (!OpenClipboard(owner))
        return;
    if (GetClipboardOwner() == owner)
        render();
    CloseClipboard();
}

} // namespace

// Renders the file's DIB under CF_DIB when asked; ends when another program takes the
// clipboard.
int placeDelayed(const Arguments& arguments) {
    const std::vector<BYTE> dib = readBmpFile(arguments[0]);
    OwnerWindow owner;
    const auto render = [&dib] {
        place({CF_DIB, globalCopy(dib.data(), dib.size())});
        printLine(numberedLine("rendered:", {CF_DIB}));
    };
    owner.on(WM_RENDERFORMAT, [&render](WPARAM format) {
        if (format == CF_DIB)
            render();
    });
    owner.on(WM_RENDERALLFORMATS, [&owner, &render](WPARAM) { renderAll(owner.handle(), render); });
    owner.on(WM_DESTROYCLIPBOARD, [](WPARAM) {
        printLine("lost");
        PostQuitMessage(0);
    });
    announce(owner.handle(), CF_DIB);
    return OwnerWindow::runMessageLoop();
}

// Announces CF_BITMAP and, asked for it, never answers: the program that asked waits until this
// one is killed.
int neverRender(const Arguments&) {
    OwnerWindow owner;
    owner.on(WM_RENDERFORMAT, [](WPARAM format) {
        printLine(numberedLine("asked:", {static_cast<unsigned long>(format)}));
        Sleep(INFINITE);
    });
    owner.on(WM_DESTROYCLIPBOARD, [](WPARAM) { printLine("lost"); });
    announce(owner.handle(), CF_BITMAP);
    return OwnerWindow::runMessageLoop();
}
