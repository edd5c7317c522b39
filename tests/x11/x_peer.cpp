/*
 * Plays a second X client for clipboard tests. It opens its own connection and a 1x1 input-only
 * window, and runs a thread that handles events until the destructor stops it. The test thread's
 * calls share that connection and nudge the thread through a non-blocking self-pipe. State touched
 * by both threads sits under mutex_: the bytes served, the manager's copy, the copy step in
 * asked_, a waiting SAVE_TARGETS request and the take-over deadline. In the manager role, each new
 * owner is copied by asking TIMESTAMP, SAVE_TARGETS and image/png in turn; losing the owner arms
 * takeOverAt_, and takeOverWhenDue then takes CLIPBOARD back with the copy.
 */
#include "x_peer.h"

#include "platform/x11/atoms.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/selection_notify.h"
#include "platform/x11/selection_reader.h"

#include <xcb/xfixes.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

template <typename T> using XcbPtr = std::unique_ptr<T, decltype(&std::free)>;
using Clock = std::chrono::steady_clock;

} // namespace

XPeer::XPeer(std::optional<ManagerRole> manager)
    : connection_(connectToDisplay())
    , manager_(manager) {
    // A failed pipe2 throws the same error. O_NONBLOCK keeps wake from blocking on a full pipe and
    // lets the drain loop in run stop once the pipe is empty.
    if (xcb_connection_has_error(connection_) || pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no X display");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    clipboard_ = internAtom(connection_, "CLIPBOARD");
    clipboardManager_ = internAtom(connection_, "CLIPBOARD_MANAGER");
    targets_ = internAtom(connection_, "TARGETS");
    timestamp_ = internAtom(connection_, "TIMESTAMP");
    saveTargets_ = internAtom(connection_, "SAVE_TARGETS");
    png_ = internAtom(connection_, "image/png");
    copied_ = internAtom(connection_, "_PEER_COPY");
    if (manager_) {
        // The XFixes selection-notify code is the extension's first event plus its offset; handle
        // compares masked response types against it.
        xfixesEvent_ = xcb_get_extension_data(connection_, &xcb_xfixes_id)->first_event +
                       XCB_XFIXES_SELECTION_NOTIFY;
        // XFixes needs its version query before any other request of the extension; the reply is
        // freed unread.
        std::free(xcb_xfixes_query_version_reply(
            connection_, xcb_xfixes_query_version(connection_, 5, 0), nullptr));
        xcb_xfixes_select_selection_input(
            connection_, window_, clipboard_,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        // Owning CLIPBOARD_MANAGER routes SAVE_TARGETS requests for that selection to this window,
        // where onRequest handles them.
        xcb_set_selection_owner(connection_, window_, clipboardManager_, XCB_CURRENT_TIME);
    }
    clipboardOwner(); // every request above is handled
    // The thread starts last, once every field it reads without the lock is set.
    thread_ = std::thread([this] { run(); });
}

XPeer::~XPeer() {
    // The flag is set before the wake so the woken loop sees it. The join comes before the pipe is
    // closed and the connection dropped, because the thread uses both.
    stopping_ = true;
    wake();
    thread_.join();
    close(wakePipe_[0]);
    close(wakePipe_[1]);
    xcb_disconnect(connection_);
}

void XPeer::own(const QByteArray& bytes) {
    {
        MutexLock lock(mutex_);
        serving_ = bytes;
    }
    // Made on the test thread; the flush can read events into xcb's queue, hence the wake.
    xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    wake();
}

xcb_window_t XPeer::clipboardOwner() {
    XcbPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard_),
                                      nullptr),
        &std::free);
    wake();
    // A failed request gives no reply and reads as None.
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

// A flush or a wait for a reply on the test's thread may read events into xcb's queue, where
// the peer's thread, asleep on the socket, would not see them: it is woken to look.
void XPeer::wake() {
    // The result is ignored: a full pipe already holds a pending wake.
    [[maybe_unused]] const auto written = write(wakePipe_[1], "!", 1);
}

std::optional<QByteArray> XPeer::pasted() {
    return readSelection(clipboard_, png_, std::chrono::seconds(30));
}

void XPeer::run() {
    pollfd watched[] = {{xcb_get_file_descriptor(connection_), POLLIN, 0},
                        {wakePipe_[0], POLLIN, 0}};
    while (!stopping_ && !xcb_connection_has_error(connection_)) {
        // Every queued event is handled before the deadline is checked and the flush is made.
        while (handleOwned(xcb_poll_for_event(connection_))) {
        }
        takeOverWhenDue();
        xcb_flush(connection_);
        // The flush may have read events into xcb's queue, where poll() does not see them.
        if (handleOwned(xcb_poll_for_queued_event(connection_)))
            continue;
        // -1 waits without end. With a deadline, the wait rounds up to whole milliseconds and is
        // at least 1, so poll never spins on 0: 2.3 ms left gives 3, a deadline already past gives
        // 1.
        int timeoutMs = -1;
        {
            MutexLock lock(mutex_);
            if (takeOverAt_)
                timeoutMs = std::max<int>(
                    1, std::chrono::ceil<std::chrono::milliseconds>(*takeOverAt_ - Clock::now())
                           .count());
        }
        poll(watched, 2, timeoutMs);
        char drained[64];
        // Empties the pipe so the next poll does not return at once.
        while (read(wakePipe_[0], drained, sizeof drained) > 0) {
        }
    }
}

bool XPeer::handleOwned(xcb_generic_event_t* event) {
    if (!event)
        return false;
    handle(*event);
    std::free(event);
    return true;
}

void XPeer::handle(const xcb_generic_event_t& event) {
    // Clears the bit that marks events sent with SendEvent, so selection notifies sent by an owner
    // still match.
    const std::uint8_t type = event.response_type & 0x7F;
    if (manager_ && type == xfixesEvent_) {
        const auto& change = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
        // A window destroy or client close counts as the clipboard having no owner.
        onOwnerChanged(change.subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER
                           ? change.owner
                           : xcb_window_t(XCB_WINDOW_NONE));
    } else if (type == XCB_SELECTION_NOTIFY) {
        onSelectionNotify(reinterpret_cast<const xcb_selection_notify_event_t&>(event));
    } else if (type == XCB_SELECTION_REQUEST) {
        onRequest(reinterpret_cast<const xcb_selection_request_event_t&>(event));
    }
}

// A new owner: copy its content. No owner: put the copy back once the delay is over, whoever
// has taken the clipboard meanwhile, as a manager whose restore is already under way does; a
// manager that restores late starts the delay when the clipboard has an owner again.
void XPeer::onOwnerChanged(xcb_window_t owner) {
    // Its own take-overs are not copied again.
    if (owner == window_)
        return;
    MutexLock lock(mutex_);
    if (owner == XCB_WINDOW_NONE) {
        // Without a copy there is nothing to restore. For a late restore the deadline stays unset
        // until an owner appears.
        if (copy_) {
            restoring_ = true;
            if (!manager_->restoresLate)
                takeOverAt_ = Clock::now() + manager_->takeOverDelay;
        }
        return;
    }
    // While restoring, new owners are not copied. Only the first one arms a late deadline; later
    // ones leave it.
    if (restoring_) {
        if (manager_->restoresLate && !takeOverAt_)
            takeOverAt_ = Clock::now() + manager_->takeOverDelay;
        return;
    }
    copy_.reset();
    asked_ = 0;
    askNext();
}

void XPeer::askNext() {
    // asked_ indexes this array: 0, 1, 2.
    const xcb_atom_t steps[] = {timestamp_, saveTargets_, png_};
    // Each answer lands in _PEER_COPY on its own window.
    xcb_convert_selection(connection_, window_, clipboard_, steps[asked_], copied_,
                          XCB_CURRENT_TIME);
}

void XPeer::onSelectionNotify(const xcb_selection_notify_event_t& event) {
    MutexLock lock(mutex_);
    // Notifies for other requestors, or when no copy is under way, are ignored.
    if (event.requestor != window_ || asked_ < 0)
        return;
    // Answers to steps 0 and 1 are never read; they only move the copy on.
    if (asked_ < 2) {
        ++asked_;
        askNext();
        return;
    }
    // The copy counts as done before the waiting request is answered. A refused image/png leaves
    // copy_ empty, as reset in onOwnerChanged, so that request gets None.
    asked_ = -1;
    if (event.property != XCB_ATOM_NONE)
        keepCopy();
    if (saveRequest_) {
        notifyRequestor(connection_, *saveRequest_,
                        copy_ ? saveRequest_->property : xcb_atom_t(XCB_ATOM_NONE));
        saveRequest_.reset();
    }
}

void XPeer::keepCopy() {
    XcbPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 1, window_, copied_,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                               nullptr),
        &std::free);
    if (reply)
        copy_ = QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
}

void XPeer::onRequest(const xcb_selection_request_event_t& request) {
    MutexLock lock(mutex_);
    // A manager that speaks SAVE_TARGETS answers once its copy is done.
    if (request.selection == clipboardManager_) {
        // A manager that does not answer leaves the requestor waiting.
        if (!manager_ || !manager_->answersSaveTargets)
            return;
        // asked_ >= 0 means a copy is under way. The request waits for onSelectionNotify, and only
        // the latest such request is kept.
        if (asked_ >= 0)
            saveRequest_ = request;
        else
            notifyRequestor(connection_, request,
                            copy_ ? request.property : xcb_atom_t(XCB_ATOM_NONE));
        return;
    }
    xcb_atom_t property = request.property;
    if (request.target == targets_) {
        // Two atoms in format 32: the targets this peer serves.
        const xcb_atom_t offered[] = {targets_, png_};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, 2, offered);
    } else if (request.target == png_) {
        // Serves all of serving_ in one property, without INCR.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, png_,
                            8, serving_.size(), serving_.constData());
    } else {
        // Any other target is refused with None.
        property = XCB_ATOM_NONE;
    }
    notifyRequestor(connection_, request, property);
}

void XPeer::takeOverWhenDue() {
    MutexLock lock(mutex_);
    // takeOverAt_ is only ever set in the manager role while restoring_, which needs a copy, so
    // manager_ and copy_ below are set.
    if (!takeOverAt_ || Clock::now() < *takeOverAt_)
        return;
    // Clears the deadline and the restore, so the next owner after this one is copied afresh.
    takeOverAt_.reset();
    restoring_ = false;
    serving_ = manager_->spoilsCopy ? *copy_ + "spoilt" : *copy_;
    xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
    ++takeOvers_;
}
