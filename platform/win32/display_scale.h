#pragma once

#include "platform/win32/win32_handles.h"

// The program declares itself per-monitor DPI aware in its manifest: the system does not
// stretch its windows, and it scales them itself to the dots per inch of the monitor each
// window is on. 96 is the design's.
constexpr int kDesignedDpi = 96;

// The dots per inch the window is shown at: its monitor's, on Windows 10 1607 and later; the
// system's where the system cannot tell per window (Windows 7 and 8, Wine).
int dpiOfWindow(HWND__* window);

// The system's dots per inch: the primary monitor's when the program started.
int systemDpi();

// A length designed at 96 dpi, at `dpi`.
int scaledToDpi(int designed, int dpi);
