#pragma once

#include "platform/clipboard_content.h"
#include "platform/whole_copy_tracker.h"
#include "platform/xcb_atoms.h"
#include "platform/xcb_offer.h"
#include "platform/xcb_transfers.h"

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Owns the X11 CLIPBOARD selection on a connection and a thread of its own, so that requests
// are answered while the GUI thread is busy, and data still being made (a picture being
// encoded) is handed over the moment it is ready, without the window ever waiting for it.
class XcbSelectionOwner {
public:
    // On the display named by $DISPLAY; null when there is none.
    static std::unique_ptr<XcbSelectionOwner> open();
    ~XcbSelectionOwner();

    // Takes the clipboard for `content` in one SetSelectionOwner at server time `time`
    // (XCB_CURRENT_TIME: the server's time now), then asks the server who owns it. True when
    // this owner does.
    bool claim(const ClipboardContent& content, xcb_timestamp_t time);

    // Serves until a clipboard manager has the content (it answered the SAVE_TARGETS request,
    // or it serves the same bytes once the owner has let go) or another program has taken the
    // clipboard, and every transfer under way has ended. Returns at once when nothing is owned.
    void retainUntilTakenOver();

private:
    struct Request {
        xcb_selection_request_event_t event;
        std::shared_ptr<const XcbOffer> offer;
    };

    XcbSelectionOwner(xcb_connection_t* connection, xcb_window_t window);

    // The owner's thread.
    void serve();
    void waitForWork();
    void handle(const xcb_generic_event_t& event);
    void onSelectionRequest(const xcb_selection_request_event_t& event);
    void onSelectionClear();
    void onPropertyNotify(const xcb_property_notify_event_t& event);
    void onSelectionNotify(const xcb_selection_notify_event_t& event);
    void answer(const Request& request);
    bool convert(const Request& request, xcb_atom_t target, xcb_atom_t property);
    bool needsData(const Request& request) const;
    WholeCopyTracker trackerFor(const XcbOffer& offer) const;
    void publishState();
    bool answerMultiple(const Request& request, xcb_atom_t property);
    void notifyRequestor(const xcb_selection_request_event_t& event, xcb_atom_t property);
    void answerReadyRequests();
    void transferCompleted(xcb_window_t requestor, const std::shared_ptr<const XcbOffer>& offer,
                           const XcbTarget& target);
    void writeTargets(xcb_window_t requestor, xcb_atom_t property, const XcbOffer& offer);

    // The main thread, once the window has closed (xcb_selection_handover.cpp).
    void waitUntil(const std::function<bool()>& done);
    void askManagerToSave(xcb_window_t manager);
    bool handedOver();
    std::optional<bool> managerHasTheContent(std::chrono::milliseconds timeout);
    bool letGo();
    bool managerTookTheClipboard();
    bool managerServesTheContent();
    void reclaim();

    // Any thread but the owner's.
    xcb_timestamp_t serverTime();
    xcb_window_t selectionOwner(xcb_atom_t selection);
    std::uint32_t clientOf(xcb_window_t window) const;
    void wake();

    xcb_connection_t* connection_;
    xcb_window_t window_;
    XcbAtoms atoms_;
    XcbTransfers transfers_;
    std::vector<Request> waitingForData_;
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> stopping_ = false;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<const XcbOffer> offer_;      // null while the clipboard is not ours
    std::shared_ptr<const XcbOffer> lastOffer_;  // what was placed last, lost or not
    WholeCopyTracker copies_;                    // who has copied the offer as a whole
    std::optional<std::uint32_t> managerClient_; // the clipboard manager asked to save
    std::optional<bool> managerAnswer_;          // to SAVE_TARGETS: saved, or refused
    bool transfersUnderWay_ = false;
    bool connectionLost_ = false;
    std::optional<xcb_timestamp_t> probedTime_;

    std::thread thread_;
};
