/*
 * Reads one target of a selection as any pasting client would. readSelection opens a display
 * connection of its own, and a SelectionReader asks the owner to convert into a property on its
 * own window, waits for the SelectionNotify, then takes the property. For INCR it keeps deleting
 * each chunk and waiting for the next. One deadline, fixed at construction, bounds every wait,
 * chunks included.
 */
#include "platform/x11/selection_reader.h"

#include "platform/x11/atoms.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/property_window.h"

#include <poll.h>

#include <cstdlib>
#include <memory>

namespace {

// xcb allocates events and replies with malloc, so they are released with std::free.
template <typename T> using XcbPtr = std::unique_ptr<T, decltype(&std::free)>;
using Clock = std::chrono::steady_clock;

class SelectionReader {
public:
    SelectionReader(xcb_connection_t* connection, int screenNumber, Clock::time_point deadline)
        : connection_(connection)
        , deadline_(deadline)
        , window_(createPropertyWindow(connection, screenNumber))
        , atoms_(XcbAtoms::intern(connection)) {}

    std::optional<QByteArray> read(xcb_atom_t selection, xcb_atom_t target) {
        xcb_convert_selection(connection_, window_, selection, target, atoms_.checkedData,
                              XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const auto notify = nextEvent(XCB_SELECTION_NOTIFY);
        // A property of NONE in the notify means the owner refused the conversion.
        if (!notify || reinterpret_cast<const xcb_selection_notify_event_t&>(*notify).property ==
                           XCB_ATOM_NONE)
            return std::nullopt;
        const auto first = takeProperty();
        if (!first)
            return std::nullopt;
        // An INCR type means the first property only announced the transfer; takeProperty has
        // already deleted it, which starts the chunks.
        return first->type == atoms_.incr ? readChunks() : bytesOf(*first);
    }

private:
    // INCR: taking the first property asked for the first chunk; an empty chunk ends the data.
    std::optional<QByteArray> readChunks() {
        QByteArray data;
        while (nextEvent(XCB_PROPERTY_NOTIFY)) {
            const auto chunk = takeProperty();
            if (!chunk)
                return std::nullopt;
            // A zero-length chunk ends the transfer, so an INCR transfer of no bytes yields an
            // empty array, not nothing.
            if (xcb_get_property_value_length(chunk.get()) == 0)
                return data;
            data += bytesOf(*chunk);
        }
        // The deadline passed or the connection broke before the closing empty chunk arrived.
        return std::nullopt;
    }

    // The next event of `type` (for a PropertyNotify: a new value of our property), or null
    // at the deadline or when the connection breaks.
    XcbPtr<xcb_generic_event_t> nextEvent(std::uint8_t type) {
        pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                XcbPtr<xcb_generic_event_t> owned(event, &std::free);
                // Masking with 0x7F drops the bit marking events sent by another client, so a
                // SelectionNotify sent by the owner matches. Events that do not match are freed
                // and skipped.
                if ((event->response_type & 0x7F) == type && isOurs(*event))
                    return owned;
            }
            // The cast truncates, so with under a millisecond left the count is 0 and the wait
            // ends.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_) ||
                poll(&display, 1, int(left.count())) < 0)
                return {nullptr, &std::free};
        }
    }

    bool isOurs(const xcb_generic_event_t& event) const {
        if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return true;
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        // Deleting our own property also raises a PropertyNotify, with the DELETE state; only new
        // values mean a chunk has arrived.
        return change.atom == atoms_.checkedData && change.state == XCB_PROPERTY_NEW_VALUE;
    }

    // Reads and deletes our property; the deletion tells an INCR owner to send on.
    XcbPtr<xcb_get_property_reply_t> takeProperty() {
        // The delete flag is set, and a length of UINT32_MAX / 4 four-byte units asks for the
        // whole value. The result is null when the reply fails.
        return {
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, window_, atoms_.checkedData,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                                   nullptr),
            &std::free};
    }

    static QByteArray bytesOf(const xcb_get_property_reply_t& reply) {
        return QByteArray(static_cast<const char*>(xcb_get_property_value(&reply)),
                          xcb_get_property_value_length(&reply));
    }

    xcb_connection_t* connection_;
    Clock::time_point deadline_;
    xcb_window_t window_;
    XcbAtoms atoms_;
};

} // namespace

std::optional<QByteArray> readSelection(xcb_atom_t selection, xcb_atom_t target,
                                        std::chrono::milliseconds timeout) {
    int screenNumber = 0;
    xcb_connection_t* connection = connectToDisplay(&screenNumber);
    std::optional<QByteArray> data;
    if (!xcb_connection_has_error(connection))
        data = SelectionReader(connection, screenNumber, Clock::now() + timeout)
                   .read(selection, target);
    // The connection is closed whether or not it had an error.
    xcb_disconnect(connection);
    return data;
}
