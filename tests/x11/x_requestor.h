#pragma once

#include "platform/x11/atoms.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <optional>
#include <vector>

// A program that pastes from CLIPBOARD, one request at a time on a connection of its own, and
// reads the answer as the owner left it: made at a time stamp of its choosing, or for several
// targets at once (MULTIPLE), and without following INCR, so that a transfer it starts stays
// where it is.
class XRequestor {
public:
    struct Property {
        xcb_atom_t type;
        QByteArray bytes;
    };

    XRequestor();
    ~XRequestor();

    XRequestor(const XRequestor&) = delete;
    XRequestor& operator=(const XRequestor&) = delete;

    xcb_atom_t atom(const char* name) { return internAtom(connection_, name); }
    // The server's time now.
    xcb_timestamp_t serverTime();

    // Asks for `target` as of `time`: the property the owner answered with, or nothing when it
    // refused.
    std::optional<Property> request(xcb_atom_t target, xcb_timestamp_t time = XCB_CURRENT_TIME);
    // Asks for the (target, property) pairs of `pairs` in one request: the pairs as the owner
    // left them, a refused one with None for its property; nothing when it refused them all.
    std::optional<std::vector<xcb_atom_t>> requestMultiple(const std::vector<xcb_atom_t>& pairs);
    // One of its window's properties; nothing when it has none of that name.
    std::optional<Property> property(xcb_atom_t name);

private:
    template <typename Event> std::optional<Event> next(std::uint8_t type);

    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_atom_t clipboard_, multiple_, atomPair_, answer_, timeProbe_;
};
