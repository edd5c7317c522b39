#pragma once

#include <xcb/xcb.h>

// Answers a SelectionRequest: `property` holds the data, or None when it was refused.
void notifyRequestor(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
                     xcb_atom_t property);
