#pragma once

#include "platform/win32/win32_handles.h"

#include <string>

// The application window: of zero size at the centre of the screen, titled with the
// application title and carrying the icon MAINICON. Once shown it is the program's one taskbar
// entry; it owns the main window and every message box, so their captions never reach the
// taskbar. Activated (from the taskbar), it hands the activation on to the window it owns that
// was active last; minimized, it hides the windows it owns. It owns Copy's picture on the
// clipboard and renders it (delayed_rendering.h).
HWND__* makeApplicationWindow(HINSTANCE__* instance, const std::string& title);
