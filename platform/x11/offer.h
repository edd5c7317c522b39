#pragma once

#include "platform/x11/atoms.h"
#include "platform/x11/content.h"

#include <vector>

// One target a clipboard content is offered under, and the type its data is written with.
struct XcbTarget {
    xcb_atom_t target;
    xcb_atom_t type;
};

// A clipboard content as the X11 owner offers it: its data targets, most faithful first, and
// the server time the ownership was taken at.
struct XcbOffer {
    XcbContent content;
    std::vector<XcbTarget> dataTargets;
    xcb_timestamp_t since = XCB_CURRENT_TIME;

    const XcbTarget* find(xcb_atom_t target) const;
    // Whether the bytes are made (or their making failed).
    bool ready() const;
    // Whether there were bytes to make, and their making failed.
    bool failed() const;
    // The bytes, or nothing when their making failed.
    const QByteArray* bytes() const;
};

XcbOffer makeOffer(const XcbContent& content, const XcbAtoms& atoms, xcb_timestamp_t since);
