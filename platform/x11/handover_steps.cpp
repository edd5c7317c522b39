/*
 * Implements the hand-over state machine. nextHandOverStep dispatches on the state to one helper
 * per waiting state. Each helper reads only the view and returns the next state with the action
 * the owner must carry out. A lost connection ends the hand-over from any state. handOverTimeout
 * bounds only the AskingManager and LettingGo waits, and handOverStateName names states for
 * logging.
 */
#include "platform/x11/handover_steps.h"

namespace {

// The action is always Reclaim; the tries left decide between asking the manager again and serving
// on.
HandOverStep reclaim(const HandOverView& view) {
    return {view.mayReclaim ? HandOverState::AskingManager : HandOverState::Serving,
            HandOverAction::Reclaim};
}

HandOverStep fromAskingManager(const HandOverView& view) {
    switch (view.holder) {
    case ClipboardHolder::Other:  // another program's copy replaced it
    case ClipboardHolder::Nobody: // withdrawn: its encoding failed
        return {HandOverState::Draining};
    case ClipboardHolder::Manager:
        return {HandOverState::ReadingBack, HandOverAction::ReadBack};
    case ClipboardHolder::Us:
        break;
    }
    // The manager's SAVE_TARGETS answer decides first: saved drains, refused falls back to
    // serving.
    if (view.managerSaved)
        return {*view.managerSaved ? HandOverState::Draining : HandOverState::Serving};
    // Without an answer, a manager that has copied everything is let go to; serving on only
    // follows when neither comes before the time-out.
    if (view.managerHasWholeCopy)
        return {HandOverState::LettingGo, HandOverAction::LetGo};
    if (view.timedOut)
        return {HandOverState::Serving};
    return {HandOverState::AskingManager};
}

HandOverStep fromLettingGo(const HandOverView& view) {
    if (view.holder == ClipboardHolder::Manager)
        return {HandOverState::ReadingBack, HandOverAction::ReadBack};
    // A saved SAVE_TARGETS answer that comes late still ends the hand-over here.
    if (view.holder == ClipboardHolder::Other || view.managerSaved.value_or(false))
        return {HandOverState::Draining};
    if (view.timedOut)
        return reclaim(view);
    return {HandOverState::LettingGo};
}

HandOverStep fromReadingBack(const HandOverView& view) {
    if (view.holder == ClipboardHolder::Other)
        return {HandOverState::Draining};
    // Only the manager serving the same bytes ends it; other bytes, nothing read, or a clipboard
    // with nobody or back with us leads to reclaim.
    if (view.holder == ClipboardHolder::Manager && view.readBackMatched.value_or(false))
        return {HandOverState::Draining};
    return reclaim(view);
}

// A manager that takes the clipboard while the program serves it after the tries are spent
// has the last word, as any other program would.
HandOverStep fromServing(const HandOverView& view) {
    if (view.holder != ClipboardHolder::Us)
        return {HandOverState::Draining};
    return {HandOverState::Serving};
}

} // namespace

HandOverStep nextHandOverStep(HandOverState state, const HandOverView& view) {
    if (view.connectionLost)
        return {HandOverState::Done};
    switch (state) {
    case HandOverState::AskingManager:
        return fromAskingManager(view);
    case HandOverState::LettingGo:
        return fromLettingGo(view);
    case HandOverState::ReadingBack:
        return fromReadingBack(view);
    case HandOverState::Serving:
        return fromServing(view);
    case HandOverState::Draining:
        // Draining has no deadline and ends once no transfer is under way.
        return {view.transfersUnderWay ? HandOverState::Draining : HandOverState::Done};
    case HandOverState::Done:
        break;
    }
    // Done, or a value outside the enumerators, stays Done.
    return {HandOverState::Done};
}

std::optional<std::chrono::milliseconds> handOverTimeout(HandOverState state,
                                                         const XcbOwnerTimeouts& timeouts) {
    switch (state) {
    case HandOverState::AskingManager:
        return timeouts.managerCopy;
    case HandOverState::LettingGo:
        return timeouts.takeOver;
    default:
        return std::nullopt;
    }
}

const char* handOverStateName(HandOverState state) {
    switch (state) {
    case HandOverState::AskingManager:
        return "AskingManager";
    case HandOverState::LettingGo:
        return "LettingGo";
    case HandOverState::ReadingBack:
        return "ReadingBack";
    case HandOverState::Serving:
        return "Serving";
    case HandOverState::Draining:
        return "Draining";
    case HandOverState::Done:
        return "Done";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}
