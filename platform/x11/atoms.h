#pragma once

#include <xcb/xcb.h>

// The atoms the clipboard owner speaks, interned once per connection.
struct XcbAtoms {
    xcb_atom_t clipboard;
    xcb_atom_t clipboardManager;
    xcb_atom_t targets;
    xcb_atom_t timestamp;
    xcb_atom_t multiple;
    xcb_atom_t saveTargets;
    xcb_atom_t incr;
    xcb_atom_t atomPair;
    xcb_atom_t utf8String;
    xcb_atom_t text;
    xcb_atom_t textPlain;
    xcb_atom_t textPlainUtf8;
    xcb_atom_t imagePng;
    // Properties on the owner's own window: a zero-length append fetches the server's time,
    // and the list of targets a clipboard manager is asked to save; and where a check of what
    // another program serves receives the data.
    xcb_atom_t timeProbe;
    xcb_atom_t saveList;
    xcb_atom_t checkedData;

    static XcbAtoms intern(xcb_connection_t* connection);
};

// One atom, interned in a round trip of its own; XCB_ATOM_NONE when the server did not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);
