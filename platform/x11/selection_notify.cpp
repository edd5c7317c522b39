/*
 * Builds a SelectionNotify echoing the request's time, requestor, selection and target, and sends
 * it to the requestor.
 */
#include "platform/x11/selection_notify.h"

#include <cstring>

void notifyRequestor(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
                     xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    char wire[32] = {}; // every event travels in 32 bytes
    std::memcpy(wire, &notify, sizeof notify);
    // With an empty event mask the event goes to the client that created the requestor window.
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, wire);
}
