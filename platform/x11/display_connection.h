#pragma once

#include <xcb/xcb.h>

// A connection to the display named by $DISPLAY, and its screen number. Xvfb now and then
// refuses a connection made right after another client of the same process has closed one
// (EAGAIN); such a refusal is tried again a few times. A connection in error state when the
// display cannot be reached: check it with xcb_connection_has_error.
xcb_connection_t* connectToDisplay(int* screenNumber = nullptr);
