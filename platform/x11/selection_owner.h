#pragma once

// Owns the X11 CLIPBOARD selection on a connection and a thread of its own, so that requests
// are answered while the GUI thread is busy, and data still being made (a picture being
// encoded) is handed over the moment it is ready, without the window ever waiting for it.
//
// Thread model
// - The GUI thread calls claim() for each write and, once the window has closed,
//   retainUntilTakenOver(), which runs the hand-over (handover_steps.h) on that thread. Both
//   block only on the server's replies, on the owner's thread having handled events, and on
//   a read-back made over a connection of its own.
// - The owner's thread (serve) reads every event of the connection: it answers requests,
//   sends INCR chunks, follows the clipboard's owner through XFixes, and notes the clipboard
//   manager's answer and which client has copied what. It never waits for another thread.
// - contentSettled() may be called on any thread (the encoder's): it only wakes the owner's
//   thread, which then answers requests that waited for the bytes, or withdraws the content
//   when the bytes could not be made.
// Every member both threads touch is GUARDED_BY(mutex_); the owner's thread signals changed_
// after each batch of events. xcb connections may be used from several threads at once; a
// thread that flushes or waits for a reply may read events into xcb's queue meanwhile, so it
// wakes the owner's thread afterwards.

#include "platform/x11/annotated_mutex.h"
#include "platform/x11/atoms.h"
#include "platform/x11/content.h"
#include "platform/x11/handover_steps.h"
#include "platform/x11/offer.h"
#include "platform/x11/owner_timeouts.h"
#include "platform/x11/transfers.h"
#include "platform/x11/whole_copy_tracker.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class XcbSelectionOwner {
public:
    // On the display named by $DISPLAY, giving up on the server and other programs after
    // `timeouts`; null when there is no display, it lacks XFixes, or the owner's thread cannot
    // be woken (no pipe).
    static std::unique_ptr<XcbSelectionOwner> open(const XcbOwnerTimeouts& timeouts = {});
    ~XcbSelectionOwner();

    XcbSelectionOwner(const XcbSelectionOwner&) = delete;
    XcbSelectionOwner& operator=(const XcbSelectionOwner&) = delete;

    // Takes the clipboard for `content` in one SetSelectionOwner at server time `time`
    // (XCB_CURRENT_TIME: the server's time now), then asks the server who owns it. True when
    // this owner does.
    bool claim(const XcbContent& content, xcb_timestamp_t time) EXCLUDES(mutex_);

    // The bytes of a content placed earlier are made, or their making failed.
    void contentSettled();

    // Serves until a clipboard manager has the content (it answered the SAVE_TARGETS request,
    // or it serves the same bytes once the owner has let go) or another program has taken the
    // clipboard, and every transfer under way has ended. Returns at once when nothing is owned.
    void retainUntilTakenOver() EXCLUDES(mutex_);

private:
    struct Request {
        xcb_selection_request_event_t event;
        std::shared_ptr<const XcbOffer> offer;
    };

    XcbSelectionOwner(xcb_connection_t* connection, int screenNumber, xcb_window_t window,
                      int wakePipe[2], std::uint8_t xfixesFirstEvent,
                      const XcbOwnerTimeouts& timeouts);

    // The owner's thread.
    void serve();
    void waitForWork();
    // Handles and frees `event`; false when there is none.
    bool handleOwned(xcb_generic_event_t* event);
    void handle(const xcb_generic_event_t& event);
    void onSelectionRequest(const xcb_selection_request_event_t& event) EXCLUDES(mutex_);
    void onSelectionClear() EXCLUDES(mutex_);
    void onOwnerChanged(const xcb_xfixes_selection_notify_event_t& event, std::uint32_t sequence)
        EXCLUDES(mutex_);
    void learnOwner(xcb_window_t owner, xcb_timestamp_t since, std::uint32_t sequence,
                    bool fromEvent) REQUIRES(mutex_);
    void onPropertyNotify(const xcb_property_notify_event_t& event) EXCLUDES(mutex_);
    void onSelectionNotify(const xcb_selection_notify_event_t& event) EXCLUDES(mutex_);
    void answer(const Request& request);
    bool convert(const Request& request, xcb_atom_t target, xcb_atom_t property);
    bool needsData(const Request& request) const;
    WholeCopyTracker trackerFor(const XcbOffer& offer) const;
    void publishState() EXCLUDES(mutex_);
    bool answerMultiple(const Request& request, xcb_atom_t property);
    bool convertAtOnce(const Request& request, xcb_atom_t target, xcb_atom_t property);
    void answerReadyRequests();
    void withdrawFailedOffer() EXCLUDES(mutex_);
    void releaseClipboard() EXCLUDES(mutex_);
    void transferCompleted(xcb_window_t requestor, const std::shared_ptr<const XcbOffer>& offer,
                           const XcbTarget& target) EXCLUDES(mutex_);
    void writeTargets(xcb_window_t requestor, xcb_atom_t property, const XcbOffer& offer);

    // The thread that retains the content (selection_handover.cpp).
    HandOverState firstHandOverState() EXCLUDES(mutex_);
    void askManagerToSave(xcb_window_t manager) EXCLUDES(mutex_);
    struct HandOverProgress {
        int reclaims = 0;
        std::optional<bool> readBackMatched;
    };
    HandOverStep awaitNextStep(HandOverState state, const HandOverProgress& progress)
        EXCLUDES(mutex_);
    HandOverView viewLocked(const HandOverProgress& progress, bool timedOut) const REQUIRES(mutex_);
    ClipboardHolder holderLocked() const REQUIRES(mutex_);
    void perform(HandOverAction action, HandOverProgress& progress) EXCLUDES(mutex_);
    void letGo() EXCLUDES(mutex_);
    bool managerServesTheContent() EXCLUDES(mutex_);
    bool stillWithTheManager() EXCLUDES(mutex_);
    void reclaim() EXCLUDES(mutex_);

    // Any thread but the owner's.
    xcb_timestamp_t serverTime() EXCLUDES(mutex_);
    xcb_window_t askWhoOwnsTheClipboard(std::optional<xcb_timestamp_t> since) EXCLUDES(mutex_);
    // Any thread.
    xcb_window_t selectionOwner(xcb_atom_t selection);
    std::uint32_t clientOf(xcb_window_t window) const;
    void wake();

    xcb_connection_t* const connection_;
    const int screenNumber_;
    // Receives the server's time, the manager's answer and the clipboard's changes.
    const xcb_window_t window_;
    const XcbAtoms atoms_;
    const int wakePipe_[2];
    const std::uint8_t xfixesFirstEvent_;
    const XcbOwnerTimeouts timeouts_;
    std::atomic<bool> stopping_ = false;

    // The owner's thread only.
    XcbTransfers transfers_;
    std::vector<Request> waitingForData_;

    mutable Mutex mutex_;
    std::condition_variable changed_;
    // Owns the clipboard for this owner; a new one for each claim after a release.
    xcb_window_t holderWindow_ GUARDED_BY(mutex_) = XCB_WINDOW_NONE;
    std::shared_ptr<const XcbOffer> offer_ GUARDED_BY(mutex_);     // null while not ours
    std::shared_ptr<const XcbOffer> lastOffer_ GUARDED_BY(mutex_); // placed last, lost or not
    WholeCopyTracker copies_ GUARDED_BY(mutex_); // who has copied the offer as a whole
    // The clipboard's owner as the server last reported it, the time the owner took it, and the
    // number of the request the report came after, which tells older reports from newer ones.
    xcb_window_t clipboardOwner_ GUARDED_BY(mutex_) = XCB_WINDOW_NONE;
    xcb_timestamp_t ownerSince_ GUARDED_BY(mutex_) = XCB_CURRENT_TIME;
    std::uint32_t ownerKnownAt_ GUARDED_BY(mutex_) = 0;
    std::optional<std::uint32_t> managerClient_ GUARDED_BY(mutex_); // asked to save
    std::optional<bool> managerAnswer_ GUARDED_BY(mutex_); // to SAVE_TARGETS: saved, or refused
    bool transfersUnderWay_ GUARDED_BY(mutex_) = false;
    bool connectionLost_ GUARDED_BY(mutex_) = false;
    std::optional<xcb_timestamp_t> probedTime_ GUARDED_BY(mutex_);

    std::thread thread_;
};
