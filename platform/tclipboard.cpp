#include "platform/tclipboard.h"

TClipboard::TClipboard()
    : native_(makeNative()) {}

TClipboard::~TClipboard() = default;

TClipboard* Clipboard() {
    // A function-local static is built on first call and destroyed at exit.
    static TClipboard clipboard;
    return &clipboard;
}
