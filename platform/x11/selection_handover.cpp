// What the X11 clipboard owner does once the program's window has closed: hand what it placed
// to a clipboard manager, or keep serving it until another program takes the clipboard. The
// steps are chosen by nextHandOverStep (handover_steps.h, where the protocol is described);
// this file observes, waits and acts.
#include "platform/x11/selection_owner.h"

#include "platform/x11/clipboard_log.h"
#include "platform/x11/selection_reader.h"

#include <thread>

void XcbSelectionOwner::retainUntilTakenOver() {
    HandOverState state = firstHandOverState();
    qCDebug(lcClipboard) << "hand-over: ->" << handOverStateName(state);
    HandOverProgress progress;
    while (state != HandOverState::Done) {
        const HandOverStep step = awaitNextStep(state, progress);
        if (step.next != state)
            qCDebug(lcClipboard) << "hand-over:" << handOverStateName(state) << "->"
                                 << handOverStateName(step.next);
        state = step.next;
        perform(step.action, progress);
    }
}

HandOverState XcbSelectionOwner::firstHandOverState() {
    {
        MutexLock lock(mutex_);
        if (!offer_ || offer_->dataTargets.empty() || offer_->failed())
            return HandOverState::Draining;
    }
    const xcb_window_t manager = selectionOwner(atoms_.clipboardManager);
    if (!manager) {
        qCDebug(lcClipboard) << "hand-over: no clipboard manager";
        return HandOverState::Serving;
    }
    askManagerToSave(manager);
    return HandOverState::AskingManager;
}

// The freedesktop clipboard manager hand-over: ConvertSelection of CLIPBOARD_MANAGER to
// SAVE_TARGETS, with the targets to save in a property; the answer comes as SelectionNotify.
void XcbSelectionOwner::askManagerToSave(xcb_window_t manager) {
    std::vector<xcb_atom_t> targets;
    {
        MutexLock lock(mutex_);
        managerClient_ = clientOf(manager);
        for (const XcbTarget& target : lastOffer_->dataTargets)
            targets.push_back(target.target);
    }
    const xcb_timestamp_t now = serverTime();
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atoms_.saveList, XCB_ATOM_ATOM,
                        32, static_cast<std::uint32_t>(targets.size()), targets.data());
    xcb_convert_selection(connection_, window_, atoms_.clipboardManager, atoms_.saveTargets,
                          atoms_.saveList, now);
    xcb_flush(connection_);
    qCDebug(lcClipboard).nospace()
        << "hand-over: asked the clipboard manager 0x" << Qt::hex << manager << " to save";
    wake();
}

// Waits, on what the owner's thread reports, until the state has a step to take: another
// state or an action. The state's time-out only ends a wait for what is not coming.
HandOverStep XcbSelectionOwner::awaitNextStep(HandOverState state,
                                              const HandOverProgress& progress) {
    const auto timeout = handOverTimeout(state, timeouts_);
    const auto deadline =
        std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds::zero());
    bool timedOut = false;
    MutexLock lock(mutex_);
    for (;;) {
        const HandOverStep step = nextHandOverStep(state, viewLocked(progress, timedOut));
        if (step != HandOverStep{state})
            return step;
        if (!timeout)
            lock.wait(changed_);
        else if (!lock.waitUntil(changed_, deadline)) {
            timedOut = true;
            qCDebug(lcClipboard) << "hand-over:" << handOverStateName(state) << "timed out after"
                                 << timeout->count() << "ms";
        }
    }
}

HandOverView XcbSelectionOwner::viewLocked(const HandOverProgress& progress, bool timedOut) const {
    HandOverView view;
    view.holder = holderLocked();
    view.managerSaved = managerAnswer_;
    view.managerHasWholeCopy = managerClient_ && copies_.hasWholeCopy(*managerClient_);
    view.readBackMatched = progress.readBackMatched;
    view.mayReclaim = progress.reclaims + 1 < kHandOverTries;
    view.transfersUnderWay = transfersUnderWay_;
    view.connectionLost = connectionLost_;
    view.timedOut = timedOut;
    return view;
}

// A window of this owner's that no longer holds the clipboard is on its way out: letting go or
// withdrawing a content leaves the clipboard with no owner.
ClipboardHolder XcbSelectionOwner::holderLocked() const {
    if (clipboardOwner_ == XCB_WINDOW_NONE)
        return ClipboardHolder::Nobody;
    if (clientOf(clipboardOwner_) == clientOf(window_))
        return clipboardOwner_ == holderWindow_ && offer_ ? ClipboardHolder::Us
                                                          : ClipboardHolder::Nobody;
    if (managerClient_ && clientOf(clipboardOwner_) == *managerClient_)
        return ClipboardHolder::Manager;
    return ClipboardHolder::Other;
}

void XcbSelectionOwner::perform(HandOverAction action, HandOverProgress& progress) {
    switch (action) {
    case HandOverAction::None:
        break;
    case HandOverAction::LetGo:
        letGo();
        break;
    case HandOverAction::ReadBack:
        progress.readBackMatched = managerServesTheContent();
        break;
    case HandOverAction::Reclaim:
        ++progress.reclaims;
        progress.readBackMatched.reset();
        reclaim();
        break;
    }
}

void XcbSelectionOwner::letGo() {
    qCDebug(lcClipboard) << "hand-over: let go of the clipboard for the manager to take";
    releaseClipboard();
}

// A manager that has copied everything may still put back an older entry of its history, or
// offer the content and then refuse it: only the same bytes, read back as any program pastes
// them, show that the content is safe with it. A manager still storing its copy refuses to
// serve it (xfce4-clipman does, for a second or more when the machine is busy); while it holds
// the clipboard nothing is lost by asking again, so a refusal is asked again until the
// read-back's time is up.
bool XcbSelectionOwner::managerServesTheContent() {
    std::shared_ptr<const XcbOffer> held;
    {
        MutexLock lock(mutex_);
        held = lastOffer_;
    }
    const QByteArray* bytes = held->bytes();
    const auto deadline = std::chrono::steady_clock::now() + timeouts_.readBack;
    std::optional<QByteArray> served;
    while (!served && stillWithTheManager() && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        served = readSelection(atoms_.clipboard, held->dataTargets.front().target, left);
        if (!served)
            std::this_thread::sleep_for(timeouts_.askAgainPause);
    }
    // Bytes read from another program that copied meanwhile are no verdict on the manager's.
    askWhoOwnsTheClipboard(std::nullopt);
    const bool same = bytes && served == *bytes;
    qCDebug(lcClipboard) << "hand-over: read back from the manager:"
                         << (!served ? "nothing"
                             : same  ? "the same bytes"
                                     : "other bytes");
    return same;
}

bool XcbSelectionOwner::stillWithTheManager() {
    MutexLock lock(mutex_);
    return holderLocked() == ClipboardHolder::Manager;
}

// Takes the clipboard again with what it held, at the time its present owner took it: that
// wins over what the manager (or this owner's letting go) put there, and loses to any copy
// another program has made since, which the server then keeps.
void XcbSelectionOwner::reclaim() {
    askWhoOwnsTheClipboard(std::nullopt);
    std::shared_ptr<const XcbOffer> held;
    xcb_timestamp_t since;
    {
        MutexLock lock(mutex_);
        if (holderLocked() == ClipboardHolder::Other) {
            qCDebug(lcClipboard) << "hand-over: not taken back: another program copied since";
            return;
        }
        held = lastOffer_;
        since = ownerSince_;
    }
    qCDebug(lcClipboard) << "hand-over: taking the clipboard back at" << since;
    claim(held->content, since);
}
