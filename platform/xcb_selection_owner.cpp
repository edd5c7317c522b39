#include "platform/xcb_selection_owner.h"

#include "platform/xcb_property_window.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// How long to wait for the server to report its time before falling back to CurrentTime.
constexpr auto kTimeProbeTimeout = std::chrono::seconds(1);

} // namespace

std::unique_ptr<XcbSelectionOwner> XcbSelectionOwner::open() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_window_t window = createPropertyWindow(connection, screenNumber);
    return std::unique_ptr<XcbSelectionOwner>(new XcbSelectionOwner(connection, window));
}

XcbSelectionOwner::XcbSelectionOwner(xcb_connection_t* connection, xcb_window_t window)
    : connection_(connection)
    , window_(window)
    , atoms_(XcbAtoms::intern(connection))
    , transfers_(connection, atoms_.incr,
                 [this](xcb_window_t requestor, const std::shared_ptr<const XcbOffer>& offer,
                        const XcbTarget& target) { transferCompleted(requestor, offer, target); }) {
    if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe_[0] = wakePipe_[1] = -1;
    thread_ = std::thread([this] { serve(); });
}

XcbSelectionOwner::~XcbSelectionOwner() {
    stopping_ = true;
    wake();
    thread_.join();
    for (int end : wakePipe_)
        if (end >= 0)
            close(end);
    xcb_disconnect(connection_);
}

bool XcbSelectionOwner::claim(const ClipboardContent& content, xcb_timestamp_t time) {
    if (time == XCB_CURRENT_TIME)
        time = serverTime();
    auto offer = std::make_shared<const XcbOffer>(makeOffer(content, atoms_, time));
    {
        std::lock_guard lock(mutex_);
        offer_ = lastOffer_ = offer;
        copies_ = trackerFor(*offer);
    }
    xcb_set_selection_owner(connection_, window_, atoms_.clipboard, time);
    // The reply also shows that the server has handled the request above.
    const bool owned = selectionOwner(atoms_.clipboard) == window_;
    if (!owned) {
        std::lock_guard lock(mutex_);
        if (offer_ == offer)
            offer_.reset();
    }
    wake(); // the reply may have queued events the owner's thread has not seen
    return owned;
}

// A zero-length append changes nothing but makes the server report a PropertyNotify, which
// carries its current time.
xcb_timestamp_t XcbSelectionOwner::serverTime() {
    std::unique_lock lock(mutex_);
    probedTime_.reset();
    lock.unlock();
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, atoms_.timeProbe,
                        XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(connection_);
    wake();
    lock.lock();
    changed_.wait_for(lock, kTimeProbeTimeout, [this] { return probedTime_.has_value(); });
    return probedTime_.value_or(XCB_CURRENT_TIME);
}

xcb_window_t XcbSelectionOwner::selectionOwner(xcb_atom_t selection) {
    ReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection),
                                      nullptr),
        &std::free);
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

// Windows of one client share the high bits of their ids.
std::uint32_t XcbSelectionOwner::clientOf(xcb_window_t window) const {
    return window & ~xcb_get_setup(connection_)->resource_id_mask;
}

void XcbSelectionOwner::wake() {
    if (wakePipe_[1] >= 0) [[maybe_unused]]
        const auto written = write(wakePipe_[1], "!", 1);
}

// --- the owner's thread ---

void XcbSelectionOwner::serve() {
    while (!stopping_) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            handle(*event);
            std::free(event);
        }
        answerReadyRequests();
        transfers_.dropStalled();
        xcb_flush(connection_);
        publishState();
        if (xcb_connection_has_error(connection_))
            return;
        waitForWork();
    }
}

void XcbSelectionOwner::publishState() {
    {
        std::lock_guard lock(mutex_);
        transfersUnderWay_ = !transfers_.empty() || !waitingForData_.empty();
        connectionLost_ = xcb_connection_has_error(connection_) != 0;
    }
    changed_.notify_all();
}

// While data is being made it is looked at every few milliseconds; while transfers are under
// way, often enough to notice one that stalled.
void XcbSelectionOwner::waitForWork() {
    pollfd watched[] = {{xcb_get_file_descriptor(connection_), POLLIN, 0},
                        {wakePipe_[0], POLLIN, 0}};
    const int timeoutMs = !waitingForData_.empty() ? 2 : transfers_.empty() ? -1 : 1000;
    poll(watched, 2, timeoutMs);
    char drained[64];
    while (read(wakePipe_[0], drained, sizeof drained) > 0) {
    }
}

void XcbSelectionOwner::handle(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7F) {
    case XCB_SELECTION_REQUEST:
        onSelectionRequest(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        break;
    case XCB_SELECTION_CLEAR:
        onSelectionClear();
        break;
    case XCB_PROPERTY_NOTIFY:
        onPropertyNotify(reinterpret_cast<const xcb_property_notify_event_t&>(event));
        break;
    case XCB_SELECTION_NOTIFY:
        onSelectionNotify(reinterpret_cast<const xcb_selection_notify_event_t&>(event));
        break;
    default: // errors about requestor windows that went away, and nothing else
        break;
    }
}

void XcbSelectionOwner::onSelectionRequest(const xcb_selection_request_event_t& event) {
    Request request{event, nullptr};
    {
        std::lock_guard lock(mutex_);
        request.offer = offer_;
        copies_.requested(clientOf(event.requestor), event.target);
    }
    if (event.owner != window_ || event.selection != atoms_.clipboard || !request.offer) {
        notifyRequestor(event, XCB_ATOM_NONE);
        return;
    }
    if (needsData(request) && !request.offer->ready()) {
        waitingForData_.push_back(request);
        return;
    }
    answer(request);
}

bool XcbSelectionOwner::needsData(const Request& request) const {
    const xcb_atom_t target = request.event.target;
    return target == atoms_.multiple || request.offer->find(target) != nullptr;
}

void XcbSelectionOwner::answerReadyRequests() {
    std::vector<Request> stillWaiting;
    for (const Request& request : waitingForData_) {
        if (request.offer->ready())
            answer(request);
        else
            stillWaiting.push_back(request);
    }
    waitingForData_.swap(stillWaiting);
}

// Requestors from before ICCCM 2 may name no property; the target then names it.
void XcbSelectionOwner::answer(const Request& request) {
    const xcb_selection_request_event_t& event = request.event;
    const xcb_atom_t property = event.property != XCB_ATOM_NONE ? event.property : event.target;
    const bool converted = event.target == atoms_.multiple
                               ? answerMultiple(request, property)
                               : convert(request, event.target, property);
    notifyRequestor(event, converted ? property : xcb_atom_t(XCB_ATOM_NONE));
}

bool XcbSelectionOwner::convert(const Request& request, xcb_atom_t target, xcb_atom_t property) {
    const XcbOffer& offer = *request.offer;
    const xcb_window_t requestor = request.event.requestor;
    if (target == atoms_.targets) {
        writeTargets(requestor, property, offer);
        return true;
    }
    if (target == atoms_.timestamp) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &offer.since);
        return true;
    }
    const XcbTarget* data = offer.find(target);
    if (!data || !offer.bytes())
        return false;
    transfers_.send(requestor, property, request.offer, *data);
    return true;
}

// A manager that copies every content asks for TIMESTAMP and SAVE_TARGETS, then for the data
// targets in the order TARGETS lists them.
WholeCopyTracker XcbSelectionOwner::trackerFor(const XcbOffer& offer) const {
    std::vector<std::uint32_t> sequence{atoms_.timestamp, atoms_.saveTargets};
    for (const XcbTarget& target : offer.dataTargets)
        sequence.push_back(target.target);
    if (offer.dataTargets.empty())
        sequence.clear(); // nothing to copy
    return WholeCopyTracker(std::move(sequence), {atoms_.targets, atoms_.multiple});
}

// TIMESTAMP comes first: a manager that keeps the targets it fetched in a list and, when it
// offers them again, loses the first one it stored, then loses only that.
void XcbSelectionOwner::writeTargets(xcb_window_t requestor, xcb_atom_t property,
                                     const XcbOffer& offer) {
    std::vector<xcb_atom_t> targets{atoms_.timestamp, atoms_.targets, atoms_.multiple,
                                    atoms_.saveTargets};
    for (const XcbTarget& target : offer.dataTargets)
        targets.push_back(target.target);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(targets.size()), targets.data());
}

// MULTIPLE names (target, property) pairs in the requestor's property; each pair that cannot
// be converted has its property set to None there.
bool XcbSelectionOwner::answerMultiple(const Request& request, xcb_atom_t property) {
    const xcb_window_t requestor = request.event.requestor;
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, requestor, property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || request.event.property == XCB_ATOM_NONE)
        return false;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    std::vector<xcb_atom_t> pairs(values, values + xcb_get_property_value_length(reply.get()) / 4);
    bool refusedAny = false;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (!convert(request, pairs[i], pairs[i + 1])) {
            pairs[i + 1] = XCB_ATOM_NONE;
            refusedAny = true;
        }
    }
    if (refusedAny)
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, reply->type,
                            32, static_cast<std::uint32_t>(pairs.size()), pairs.data());
    return true;
}

void XcbSelectionOwner::notifyRequestor(const xcb_selection_request_event_t& event,
                                        xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = event.time;
    notify.requestor = event.requestor;
    notify.selection = event.selection;
    notify.target = event.target;
    notify.property = property;
    char wire[32] = {}; // every event travels in 32 bytes
    std::memcpy(wire, &notify, sizeof notify);
    xcb_send_event(connection_, 0, event.requestor, XCB_EVENT_MASK_NO_EVENT, wire);
}

// A SelectionClear may be older than a claim made since; the server says who owns it now.
void XcbSelectionOwner::onSelectionClear() {
    if (selectionOwner(atoms_.clipboard) == window_)
        return;
    std::lock_guard lock(mutex_);
    offer_.reset();
}

void XcbSelectionOwner::onPropertyNotify(const xcb_property_notify_event_t& event) {
    if (event.window == window_ && event.atom == atoms_.timeProbe) {
        std::lock_guard lock(mutex_);
        probedTime_ = event.time;
        return;
    }
    if (event.state == XCB_PROPERTY_DELETE)
        transfers_.propertyDeleted(event.window, event.atom);
}

// The clipboard manager's answer to SAVE_TARGETS.
void XcbSelectionOwner::onSelectionNotify(const xcb_selection_notify_event_t& event) {
    if (event.requestor != window_ || event.selection != atoms_.clipboardManager)
        return;
    std::lock_guard lock(mutex_);
    managerAnswer_ = event.property != XCB_ATOM_NONE;
}

void XcbSelectionOwner::transferCompleted(xcb_window_t requestor,
                                          const std::shared_ptr<const XcbOffer>& offer,
                                          const XcbTarget& target) {
    std::lock_guard lock(mutex_);
    if (offer == offer_)
        copies_.completed(clientOf(requestor), target.target);
}
