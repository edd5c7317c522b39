#pragma once

#include "platform/x11/annotated_mutex.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

// Another program on the X display, for the clipboard owner's tests: a connection, a window
// and a thread of its own. It can own CLIPBOARD, serving bytes under image/png, and it can
// play a clipboard manager that copies every new content the way xfce4-clipman does
// (TIMESTAMP, SAVE_TARGETS, then the data, all from its one client) and puts its copy back
// a chosen time after the clipboard has lost its owner, or after it has got one again.
class XPeer {
public:
    struct ManagerRole {
        bool answersSaveTargets = false; // else it never answers, as xfce4-clipman
        std::chrono::microseconds takeOverDelay{0};
        bool spoilsCopy = false; // serves other bytes than the ones it copied
        // Puts its copy back only once the clipboard has an owner again: a restore that lands
        // after the program has taken the clipboard back.
        bool restoresLate = false;
    };

    explicit XPeer(std::optional<ManagerRole> manager = std::nullopt);
    ~XPeer();

    // Takes CLIPBOARD at the server's time now and serves `bytes`.
    void own(const QByteArray& bytes);

    xcb_window_t window() const { return window_; }
    // How often the manager has put its copy back.
    int takeOvers() const { return takeOvers_; }

    // Asked of the server now.
    xcb_window_t clipboardOwner();
    // What the clipboard serves under image/png now, read on a connection of its own.
    std::optional<QByteArray> pasted();

private:
    void run();
    void wake();
    // Handles and frees `event`; false when there is none.
    bool handleOwned(xcb_generic_event_t* event);
    void handle(const xcb_generic_event_t& event);
    void onOwnerChanged(xcb_window_t owner);
    void onSelectionNotify(const xcb_selection_notify_event_t& event);
    void keepCopy() REQUIRES(mutex_);
    void onRequest(const xcb_selection_request_event_t& event);
    void askNext() REQUIRES(mutex_);
    void takeOverWhenDue();

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::optional<ManagerRole> manager_;
    std::uint8_t xfixesEvent_ = 0;
    xcb_atom_t clipboard_, clipboardManager_, targets_, timestamp_, saveTargets_, png_, copied_;
    int wakePipe_[2];
    std::atomic<bool> stopping_ = false;
    std::atomic<int> takeOvers_ = 0;

    Mutex mutex_;
    QByteArray serving_ GUARDED_BY(mutex_);             // what it serves while it owns CLIPBOARD
    std::optional<QByteArray> copy_ GUARDED_BY(mutex_); // the manager's copy of the last content
    int asked_ GUARDED_BY(mutex_) = -1;                 // the step of the copy under way, or -1
    // A request for SAVE_TARGETS that waits for the copy.
    std::optional<xcb_selection_request_event_t> saveRequest_ GUARDED_BY(mutex_);
    // The clipboard has lost its owner since the copy was made: the copy goes back.
    bool restoring_ GUARDED_BY(mutex_) = false;
    std::optional<std::chrono::steady_clock::time_point> takeOverAt_ GUARDED_BY(mutex_);

    std::thread thread_;
};
