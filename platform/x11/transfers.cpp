#include "platform/x11/transfers.h"

#include "platform/x11/clipboard_log.h"

#include <algorithm>

namespace {

// Chunks of up to 1 MiB keep large pictures to a few round trips; each must also fit one
// request (the request's own header takes 24 bytes).
std::uint32_t chunkBytesFor(xcb_connection_t* connection) {
    const std::uint64_t maxRequestBytes =
        std::uint64_t(xcb_get_maximum_request_length(connection)) * 4;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(1 << 20, maxRequestBytes - 64));
}

} // namespace

XcbTransfers::XcbTransfers(xcb_connection_t* connection, xcb_atom_t incr,
                           std::chrono::milliseconds stallTimeout, Completed completed)
    : connection_(connection)
    , incr_(incr)
    , stallTimeout_(stallTimeout)
    , completed_(std::move(completed))
    , chunkBytes_(chunkBytesFor(connection)) {}

void XcbTransfers::send(xcb_window_t requestor, xcb_atom_t property,
                        const std::shared_ptr<const XcbOffer>& offer, const XcbTarget& target) {
    const QByteArray bytes = *offer->bytes();
    if (fitsOneRequest(bytes.size())) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, target.type, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.constData());
        completed_(requestor, offer, target);
        return;
    }
    // The requestor deletes the INCR property to ask for the first chunk.
    watch(requestor, true);
    const auto size = static_cast<std::uint32_t>(std::min<qsizetype>(bytes.size(), UINT32_MAX));
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, incr_, 32, 1,
                        &size);
    transfers_[{requestor, property}] = {offer, target, bytes,
                                         0,     false,  std::chrono::steady_clock::now()};
}

void XcbTransfers::propertyDeleted(xcb_window_t window, xcb_atom_t property) {
    const auto found = transfers_.find({window, property});
    if (found != transfers_.end())
        writeChunk(found->first, found->second);
}

// Each chunk replaces the deleted property; a chunk of length zero ends the data, and the
// requestor's deletion of that one shows that it has taken all of it.
void XcbTransfers::writeChunk(const Key& key, Transfer& transfer) {
    if (transfer.ended) {
        finish(key);
        return;
    }
    const qsizetype length =
        std::min<qsizetype>(chunkBytes_, transfer.bytes.size() - transfer.sent);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, key.first, key.second,
                        transfer.target.type, 8, static_cast<std::uint32_t>(length),
                        transfer.bytes.constData() + transfer.sent);
    transfer.sent += length;
    transfer.ended = length == 0;
    transfer.lastActivity = std::chrono::steady_clock::now();
}

void XcbTransfers::finish(const Key& key) {
    const Transfer finished = std::move(transfers_.at(key));
    transfers_.erase(key);
    watch(key.first, false);
    completed_(key.first, finished.offer, finished.target);
}

void XcbTransfers::dropStalled() {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (now - it->second.lastActivity < stallTimeout_) {
            ++it;
            continue;
        }
        const xcb_window_t requestor = it->first.first;
        qCDebug(lcClipboard).nospace() << "dropped a transfer to 0x" << Qt::hex << requestor
                                       << ": the requestor stopped reading";
        it = transfers_.erase(it);
        watch(requestor, false);
    }
}

std::optional<std::chrono::steady_clock::time_point> XcbTransfers::nextStall() const {
    const auto oldest =
        std::min_element(transfers_.begin(), transfers_.end(), [](const auto& a, const auto& b) {
            return a.second.lastActivity < b.second.lastActivity;
        });
    if (oldest == transfers_.end())
        return std::nullopt;
    return oldest->second.lastActivity + stallTimeout_;
}

// Property changes on a requestor's window reach this connection only while it asks for them;
// the window may be gone, in which case the server's error is ignored by the event loop.
void XcbTransfers::watch(xcb_window_t requestor, bool on) {
    const bool stillNeeded =
        std::any_of(transfers_.begin(), transfers_.end(),
                    [requestor](const auto& t) { return t.first.first == requestor; });
    if (!on && stillNeeded)
        return;
    const std::uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection_, requestor, XCB_CW_EVENT_MASK, &mask);
}
