#pragma once

#include "platform/x11/offer.h"

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

// Writes selection data into requestors' properties: at once when it fits one request, else
// by the INCR protocol, one chunk each time the requestor deletes the property. Runs on the
// owner's thread only.
class XcbTransfers {
public:
    // Told when a requestor has been handed the whole of an offer's data under a target.
    using Completed =
        std::function<void(xcb_window_t requestor, const std::shared_ptr<const XcbOffer>& offer,
                           const XcbTarget& target)>;

    // A transfer whose requestor has not taken the next chunk for `stallTimeout` is dropped.
    XcbTransfers(xcb_connection_t* connection, xcb_atom_t incr,
                 std::chrono::milliseconds stallTimeout, Completed completed);

    // Writes the offer's bytes, which must be ready, as `target` into the requestor's property.
    void send(xcb_window_t requestor, xcb_atom_t property,
              const std::shared_ptr<const XcbOffer>& offer, const XcbTarget& target);

    // A property was deleted: the next chunk when it belongs to a transfer.
    void propertyDeleted(xcb_window_t window, xcb_atom_t property);

    // Forgets transfers whose requestor stopped reading.
    void dropStalled();
    // When the first transfer under way stalls unless its requestor reads on; none without one.
    std::optional<std::chrono::steady_clock::time_point> nextStall() const;

    bool empty() const { return transfers_.empty(); }
    // Whether `size` bytes are written at once, else by INCR.
    bool fitsOneRequest(qsizetype size) const { return size <= qsizetype(chunkBytes_); }

private:
    struct Transfer {
        std::shared_ptr<const XcbOffer> offer;
        XcbTarget target;
        QByteArray bytes;
        qsizetype sent = 0;
        bool ended = false; // the empty chunk is written
        std::chrono::steady_clock::time_point lastActivity;
    };
    using Key = std::pair<xcb_window_t, xcb_atom_t>;

    void writeChunk(const Key& key, Transfer& transfer);
    void finish(const Key& key);
    void watch(xcb_window_t requestor, bool on);

    xcb_connection_t* connection_;
    xcb_atom_t incr_;
    std::chrono::milliseconds stallTimeout_;
    Completed completed_;
    std::uint32_t chunkBytes_;
    std::map<Key, Transfer> transfers_;
};
