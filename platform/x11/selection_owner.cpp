#include "platform/x11/selection_owner.h"

#include "platform/x11/clipboard_log.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/property_window.h"
#include "platform/x11/selection_notify.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The first event code of XFixes on the connection; nothing when the server lacks it.
std::optional<std::uint8_t> xfixesEvents(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!extension || !extension->present)
        return std::nullopt;
    // A client must state the version it speaks before it uses the extension.
    std::free(xcb_xfixes_query_version_reply(
        connection,
        xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    return extension->first_event;
}

// A request made before the claim asks for what the clipboard held then, which this owner no
// longer has: its holder window stays the same across claims. CurrentTime means now. Server
// times wrap around, so the older of two is told by their difference.
bool madeBefore(xcb_timestamp_t requestTime, xcb_timestamp_t claimTime) {
    return requestTime != XCB_CURRENT_TIME && claimTime != XCB_CURRENT_TIME &&
           static_cast<std::int32_t>(requestTime - claimTime) < 0;
}

// poll()'s time-out for a wait until `until`: none without one.
int pollTimeoutMs(std::optional<std::chrono::steady_clock::time_point> until) {
    if (!until)
        return -1;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

} // namespace

std::unique_ptr<XcbSelectionOwner> XcbSelectionOwner::open(const XcbOwnerTimeouts& timeouts) {
    int screenNumber = 0;
    xcb_connection_t* connection = connectToDisplay(&screenNumber);
    const auto xfixes =
        xcb_connection_has_error(connection) ? std::nullopt : xfixesEvents(connection);
    int wakePipe[2];
    if (!xfixes || pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCDebug(lcClipboard) << "no X11 clipboard owner:"
                             << (xfixes ? "no pipe to wake its thread" : "no display with XFixes");
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_window_t window = createPropertyWindow(connection, screenNumber);
    return std::unique_ptr<XcbSelectionOwner>(
        new XcbSelectionOwner(connection, screenNumber, window, wakePipe, *xfixes, timeouts));
}

XcbSelectionOwner::XcbSelectionOwner(xcb_connection_t* connection, int screenNumber,
                                     xcb_window_t window, int wakePipe[2],
                                     std::uint8_t xfixesFirstEvent,
                                     const XcbOwnerTimeouts& timeouts)
    : connection_(connection)
    , screenNumber_(screenNumber)
    , window_(window)
    , atoms_(XcbAtoms::intern(connection))
    , wakePipe_{wakePipe[0], wakePipe[1]}
    , xfixesFirstEvent_(xfixesFirstEvent)
    , timeouts_(timeouts)
    , transfers_(connection, atoms_.incr, timeouts.transferStall,
                 [this](xcb_window_t requestor, const std::shared_ptr<const XcbOffer>& offer,
                        const XcbTarget& target) { transferCompleted(requestor, offer, target); }) {
    xcb_xfixes_select_selection_input(connection_, window_, atoms_.clipboard,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(connection_);
    thread_ = std::thread([this] { serve(); });
}

XcbSelectionOwner::~XcbSelectionOwner() {
    stopping_ = true;
    wake();
    thread_.join();
    for (int end : wakePipe_)
        close(end);
    xcb_disconnect(connection_);
}

bool XcbSelectionOwner::claim(const XcbContent& content, xcb_timestamp_t time) {
    if (time == XCB_CURRENT_TIME)
        time = serverTime();
    auto offer = std::make_shared<const XcbOffer>(makeOffer(content, atoms_, time));
    xcb_window_t holder;
    {
        MutexLock lock(mutex_);
        offer_ = lastOffer_ = offer;
        copies_ = trackerFor(*offer);
        if (holderWindow_ == XCB_WINDOW_NONE)
            holderWindow_ = createPropertyWindow(connection_, screenNumber_);
        holder = holderWindow_;
    }
    xcb_set_selection_owner(connection_, holder, atoms_.clipboard, time);
    // The answer also shows that the server has handled the request above.
    const bool owned = askWhoOwnsTheClipboard(time) == holder;
    if (!owned) {
        MutexLock lock(mutex_);
        if (offer_ == offer)
            offer_.reset();
    }
    qCDebug(lcClipboard) << "claim" << content.format << "at" << time
                         << (owned ? "verified" : "refused: another program owns the clipboard");
    return owned;
}

// The server's answer is news like an XFixes report, ordered with them by request number.
// `since`: the time this owner's claim was made at, when it has just made one.
xcb_window_t XcbSelectionOwner::askWhoOwnsTheClipboard(std::optional<xcb_timestamp_t> since) {
    const xcb_get_selection_owner_cookie_t asked =
        xcb_get_selection_owner(connection_, atoms_.clipboard);
    ReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection_, asked, nullptr), &std::free);
    wake(); // the reply may have queued events the owner's thread has not seen
    if (!reply)
        return XCB_WINDOW_NONE;
    const bool ours = clientOf(reply->owner) == clientOf(window_);
    MutexLock lock(mutex_);
    learnOwner(reply->owner, since && ours ? *since : ownerSince_, asked.sequence, false);
    return reply->owner;
}

void XcbSelectionOwner::contentSettled() {
    wake();
}

// A zero-length append changes nothing but makes the server report a PropertyNotify, which
// carries its current time.
xcb_timestamp_t XcbSelectionOwner::serverTime() {
    {
        MutexLock lock(mutex_);
        probedTime_.reset();
    }
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, atoms_.timeProbe,
                        XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(connection_);
    wake();
    const auto deadline = std::chrono::steady_clock::now() + timeouts_.serverTime;
    MutexLock lock(mutex_);
    while (!probedTime_ && lock.waitUntil(changed_, deadline)) {
    }
    if (!probedTime_)
        qCDebug(lcClipboard) << "the server's time did not come: CurrentTime instead";
    return probedTime_.value_or(XCB_CURRENT_TIME);
}

// Waiting for a reply, xcb reads whatever events have come meanwhile into its queue, where the
// owner's thread, asleep on the socket, would not see them: it is woken to look.
xcb_window_t XcbSelectionOwner::selectionOwner(xcb_atom_t selection) {
    ReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection),
                                      nullptr),
        &std::free);
    wake();
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

// Windows of one client share the high bits of their ids.
std::uint32_t XcbSelectionOwner::clientOf(xcb_window_t window) const {
    return window & ~xcb_get_setup(connection_)->resource_id_mask;
}

void XcbSelectionOwner::wake() {
    [[maybe_unused]] const auto written = write(wakePipe_[1], "!", 1);
}

// --- the owner's thread ---

// xcb reads whatever events have come while it writes, too: the last flush may leave some in its
// queue, where poll() on the socket does not see them.
void XcbSelectionOwner::serve() {
    while (!stopping_) {
        while (handleOwned(xcb_poll_for_event(connection_))) {
        }
        answerReadyRequests();
        withdrawFailedOffer();
        transfers_.dropStalled();
        xcb_flush(connection_);
        publishState();
        if (xcb_connection_has_error(connection_))
            return;
        if (!handleOwned(xcb_poll_for_queued_event(connection_)))
            waitForWork();
    }
}

bool XcbSelectionOwner::handleOwned(xcb_generic_event_t* event) {
    if (!event)
        return false;
    handle(*event);
    std::free(event);
    return true;
}

void XcbSelectionOwner::publishState() {
    {
        MutexLock lock(mutex_);
        transfersUnderWay_ = !transfers_.empty() || !waitingForData_.empty();
        connectionLost_ = xcb_connection_has_error(connection_) != 0;
    }
    changed_.notify_all();
}

// Bytes being made wake the thread once they are settled (contentSettled); while transfers are
// under way it also wakes when the first of them would stall, to drop it.
void XcbSelectionOwner::waitForWork() {
    pollfd watched[] = {{xcb_get_file_descriptor(connection_), POLLIN, 0},
                        {wakePipe_[0], POLLIN, 0}};
    poll(watched, 2, pollTimeoutMs(transfers_.nextStall()));
    char drained[64];
    while (read(wakePipe_[0], drained, sizeof drained) > 0) {
    }
}

void XcbSelectionOwner::handle(const xcb_generic_event_t& event) {
    const std::uint8_t type = event.response_type & 0x7F;
    if (type == xfixesFirstEvent_ + XCB_XFIXES_SELECTION_NOTIFY) {
        onOwnerChanged(reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event),
                       event.full_sequence);
        return;
    }
    switch (type) {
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
    xcb_window_t holder;
    {
        MutexLock lock(mutex_);
        request.offer = offer_;
        holder = holderWindow_;
        copies_.requested(clientOf(event.requestor), event.target);
    }
    if (event.owner != holder || event.selection != atoms_.clipboard || !request.offer ||
        madeBefore(event.time, request.offer->since)) {
        notifyRequestor(connection_, event, XCB_ATOM_NONE);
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
    notifyRequestor(connection_, event, converted ? property : xcb_atom_t(XCB_ATOM_NONE));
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
        if (!convertAtOnce(request, pairs[i], pairs[i + 1])) {
            pairs[i + 1] = XCB_ATOM_NONE;
            refusedAny = true;
        }
    }
    if (refusedAny)
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, reply->type,
                            32, static_cast<std::uint32_t>(pairs.size()), pairs.data());
    return true;
}

// Within MULTIPLE each pair is written before the one answer: data that needs INCR is refused
// there. Requestors read every pair once the answer comes, and few follow an INCR transfer for
// a pair; one they leave unread keeps the program until it stalls.
bool XcbSelectionOwner::convertAtOnce(const Request& request, xcb_atom_t target,
                                      xcb_atom_t property) {
    const QByteArray* bytes = request.offer->find(target) ? request.offer->bytes() : nullptr;
    if (bytes && !transfers_.fitsOneRequest(bytes->size()))
        return false;
    return convert(request, target, property);
}

// A SelectionClear may be older than a claim made since; the server says who owns it now.
void XcbSelectionOwner::onSelectionClear() {
    const xcb_window_t owner = selectionOwner(atoms_.clipboard);
    MutexLock lock(mutex_);
    if (owner == holderWindow_ && owner != XCB_WINDOW_NONE)
        return;
    qCDebug(lcClipboard) << "the clipboard went to another program";
    offer_.reset();
}

// XFixes reports every change of the clipboard's owner.
void XcbSelectionOwner::onOwnerChanged(const xcb_xfixes_selection_notify_event_t& event,
                                       std::uint32_t sequence) {
    if (event.selection != atoms_.clipboard)
        return;
    const bool ownerGone = event.subtype != XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER;
    const xcb_window_t owner = ownerGone ? xcb_window_t(XCB_WINDOW_NONE) : event.owner;
    qCDebug(lcClipboard).nospace() << "clipboard owner now 0x" << Qt::hex << owner << Qt::dec
                                   << " since " << event.selection_timestamp;
    MutexLock lock(mutex_);
    learnOwner(owner, event.selection_timestamp, sequence, true);
}

// Reports arrive from two sides: events on the owner's thread and the reply a claim asks for.
// Each carries the number of the last request of this connection the server had handled; an
// event with a number was sent after the reply to that request, and whichever is newer says
// who owns the clipboard.
void XcbSelectionOwner::learnOwner(xcb_window_t owner, xcb_timestamp_t since,
                                   std::uint32_t sequence, bool fromEvent) {
    const auto newer = static_cast<std::int32_t>(sequence - ownerKnownAt_);
    if (newer < 0 || (newer == 0 && !fromEvent))
        return;
    clipboardOwner_ = owner;
    ownerSince_ = since;
    ownerKnownAt_ = sequence;
}

void XcbSelectionOwner::onPropertyNotify(const xcb_property_notify_event_t& event) {
    if (event.window == window_ && event.atom == atoms_.timeProbe) {
        MutexLock lock(mutex_);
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
    const bool saved = event.property != XCB_ATOM_NONE;
    qCDebug(lcClipboard) << "the clipboard manager answered SAVE_TARGETS:"
                         << (saved ? "saved" : "refused");
    MutexLock lock(mutex_);
    managerAnswer_ = saved;
}

// Bytes that could not be made are nobody's to read: the clipboard is let go.
void XcbSelectionOwner::withdrawFailedOffer() {
    {
        MutexLock lock(mutex_);
        if (!offer_ || !offer_->failed())
            return;
        qCDebug(lcClipboard) << "withdrawn: the bytes of" << offer_->content.format
                             << "could not be made";
        offer_.reset();
    }
    releaseClipboard();
}

// The window that holds the clipboard goes, and the server clears the clipboard's owner only if
// it still is that window: unlike SetSelectionOwner(None), this can never clear a copy another
// program has made meanwhile, even in the same millisecond. The next claim makes a new window.
void XcbSelectionOwner::releaseClipboard() {
    xcb_window_t holder;
    {
        MutexLock lock(mutex_);
        holder = std::exchange(holderWindow_, XCB_WINDOW_NONE);
    }
    if (holder != XCB_WINDOW_NONE)
        xcb_destroy_window(connection_, holder);
    xcb_flush(connection_);
    wake(); // the flush may have read events into xcb's queue
}

void XcbSelectionOwner::transferCompleted(xcb_window_t requestor,
                                          const std::shared_ptr<const XcbOffer>& offer,
                                          const XcbTarget& target) {
    MutexLock lock(mutex_);
    if (offer == offer_)
        copies_.completed(clientOf(requestor), target.target);
}
