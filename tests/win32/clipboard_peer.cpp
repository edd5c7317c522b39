// clipboard_peer.exe: the Windows side of the clipboard for lumvex.exe's end-to-end tests under
// Wine. It places and reads pictures and text through the system clipboard as Windows programs
// do (CF_DIB, CF_DIBV5, "PNG", CF_BITMAP with CF_PALETTE, delayed rendering, text), and
// misbehaves as some owners do (never rendering, holding the clipboard open). Each command prints
// short lines for the test to read and exits 0, or reports on standard error and exits non-zero.
#include "clipboard_peer/commands.h"
#include "clipboard_peer/output.h"

#include <exception>
#include <string>
#include <string_view>

namespace {

struct Command {
    std::wstring_view name;
    std::size_t argumentCount;
    std::string_view usage;
    int (*run)(const Arguments&);
};

constexpr Command kCommands[] = {
    {L"place-dib", 1, "FILE.bmp", placeDib},
    {L"place-dibv5", 1, "FILE.bmp", placeDibV5},
    {L"place-png", 1, "FILE.png", placePng},
    {L"place-png-beside", 2, "FILE.png FILE.bmp", placePngBeside},
    {L"place-bitmap", 1, "FILE.bmp", placeBitmap},
    {L"place-delayed", 1, "FILE.bmp", placeDelayed},
    {L"never-render", 0, "", neverRender},
    {L"hold-open", 1, "FILE.bmp", holdOpen},
    {L"place-text", 1, "TEXT", placeText},
    {L"read", 1, "OUT.bmp", readPicture},
    {L"read-text", 0, "", readText},
    {L"scroll-right-end", 1, "TITLE", scrollRightEnd},
    {L"layout", 1, "TITLE", printLayout},
    {L"box-text", 1, "TITLE", printBoxText},
};

int usage() {
    std::string text = "usage:";
    for (const Command& command : kCommands) {
        text += "\n  clipboard_peer ";
        text += utf8(command.name);
        if (!command.usage.empty()) {
            text += ' ';
            text += command.usage;
        }
    }
    printError(text);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    useBinaryOutput();
    if (argc < 2)
        return usage();
    const Arguments arguments(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
        if (command.name != argv[1])
            continue;
        if (arguments.size() != command.argumentCount)
            return usage();
        try {
            return command.run(arguments);
        } catch (const std::exception& failure) {
            printError(failure.what());
            return 1;
        }
    }
    return usage();
}
