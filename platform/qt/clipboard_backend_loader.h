#pragma once

#include "platform/qt/clipboard_backend.h"

#include <memory>

// The back end for the window system Qt runs on: the program's own where one is built in and
// Qt runs on its window system (X11), Qt's clipboard everywhere else.
std::unique_ptr<ClipboardBackend> loadClipboardBackend();

// The built-in back end for the window system Qt runs on; null when there is none.
std::unique_ptr<ClipboardBackend> loadNativeClipboardBackend();
