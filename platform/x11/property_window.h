#pragma once

#include <xcb/xcb.h>

// An unmapped input-only window on the screen's root that reports changes to its own
// properties: where a selection's data arrive, and where a zero-length append shows the
// server's time.
xcb_window_t createPropertyWindow(xcb_connection_t* connection, int screenNumber);
