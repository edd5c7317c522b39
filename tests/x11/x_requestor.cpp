/*
 * Pastes from CLIPBOARD as a blocking client with no thread. Each call sends one request, flushes,
 * and waits in next() for the matching event or a 30-second timeout. Events of other types read
 * while waiting are dropped. request and requestMultiple read the answer with property(), which
 * leaves it on the window, so INCR transfers are never followed.
 */
#include "x_requestor.h"

#include "platform/x11/display_connection.h"
#include "platform/x11/property_window.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

template <typename T> using XcbPtr = std::unique_ptr<T, decltype(&std::free)>;
using Clock = std::chrono::steady_clock;

// Bounds a wait for the owner's answer, which may never come; generous for a busy machine.
constexpr auto kAnswerTimeout = std::chrono::seconds(30);

} // namespace

XRequestor::XRequestor() {
    int screenNumber = 0;
    connection_ = connectToDisplay(&screenNumber);
    if (xcb_connection_has_error(connection_)) {
        // The connection xcb returns on failure still has to be freed.
        xcb_disconnect(connection_);
        throw std::runtime_error("no X display");
    }
    window_ = createPropertyWindow(connection_, screenNumber);
    clipboard_ = internAtom(connection_, "CLIPBOARD");
    multiple_ = internAtom(connection_, "MULTIPLE");
    atomPair_ = internAtom(connection_, "ATOM_PAIR");
    answer_ = internAtom(connection_, "_REQUESTOR_ANSWER");
    timeProbe_ = internAtom(connection_, "_REQUESTOR_TIME");
}

XRequestor::~XRequestor() {
    xcb_disconnect(connection_);
}

// A zero-length append changes nothing but makes the server report a PropertyNotify, which
// carries its current time.
xcb_timestamp_t XRequestor::serverTime() {
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, timeProbe_, XCB_ATOM_INTEGER,
                        32, 0, nullptr);
    xcb_flush(connection_);
    auto notify = next<xcb_property_notify_event_t>(XCB_PROPERTY_NOTIFY);
    // Skips notifies for other properties of the window.
    while (notify && notify->atom != timeProbe_)
        notify = next<xcb_property_notify_event_t>(XCB_PROPERTY_NOTIFY);
    if (!notify)
        throw std::runtime_error("the server did not report its time");
    return notify->time;
}

std::optional<XRequestor::Property> XRequestor::request(xcb_atom_t target, xcb_timestamp_t time) {
    // The answer goes into _REQUESTOR_ANSWER. `time` is passed through unchanged, so a stale stamp
    // can be tested.
    xcb_convert_selection(connection_, window_, clipboard_, target, answer_, time);
    xcb_flush(connection_);
    const auto notify = next<xcb_selection_notify_event_t>(XCB_SELECTION_NOTIFY);
    // None means refused. A timeout also gives nothing.
    if (!notify || notify->property == XCB_ATOM_NONE)
        return std::nullopt;
    return property(notify->property);
}

std::optional<std::vector<xcb_atom_t>>
XRequestor::requestMultiple(const std::vector<xcb_atom_t>& pairs) {
    // MULTIPLE reads its pairs from the property named in the request, so they are written into
    // answer_ before the conversion. They are flat: target, property, target, property.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, answer_, atomPair_, 32,
                        static_cast<std::uint32_t>(pairs.size()), pairs.data());
    const auto answer = request(multiple_);
    if (!answer)
        return std::nullopt;
    // Counts whole atoms only: 16 bytes give 4 atoms, and trailing bytes are dropped.
    std::vector<xcb_atom_t> atoms(answer->bytes.size() / sizeof(xcb_atom_t));
    std::memcpy(atoms.data(), answer->bytes.constData(), atoms.size() * sizeof(xcb_atom_t));
    return atoms;
}

std::optional<XRequestor::Property> XRequestor::property(xcb_atom_t name) {
    XcbPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window_, name,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                               nullptr),
        &std::free);
    // Type None means the window has no property of that name.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    return Property{reply->type,
                    QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()))};
}

// The next event of `type`, or nothing when none has come in time.
template <typename Event> std::optional<Event> XRequestor::next(std::uint8_t type) {
    const auto deadline = Clock::now() + kAnswerTimeout;
    pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // Frees each event. A matching one is copied out before it is freed.
            XcbPtr<xcb_generic_event_t> owned(event, &std::free);
            if ((event->response_type & 0x7F) == type)
                return *reinterpret_cast<const Event*>(event);
        }
        // Rounds up so a fraction of a millisecond still waits; zero or less gives up.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection_))
            return std::nullopt;
        poll(&display, 1, static_cast<int>(left.count()));
    }
}
