#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <chrono>
#include <optional>

// Reads one target of a selection the way any program pastes, on a connection and window of
// its own, following INCR transfers: for the clipboard owner to see what another program
// serves. Nothing when there is no display, the owner refuses, or the whole of the data has
// not arrived within `timeout`.
std::optional<QByteArray> readSelection(xcb_atom_t selection, xcb_atom_t target,
                                        std::chrono::milliseconds timeout);
