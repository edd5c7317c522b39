#pragma once

// The steps of handing the program's clipboard content over once its window has closed, as a
// pure function of what the owner has seen, so that every transition is named in one place.
// The owner (selection_owner.h) observes, waits and carries out the actions.
//
// The protocol, as the owner runs it:
//   claim      SetSelectionOwner(CLIPBOARD) at the time of the user's action, then
//              GetSelectionOwner: the server, not the toolkit, says whether the claim held.
//   serve      SelectionRequest -> the data in the requestor's property, or INCR chunks, one
//              each time the requestor deletes the property; TARGETS, TIMESTAMP and MULTIPLE
//              answered by the owner itself. Requests for bytes still being encoded wait. A
//              request made before the claim is refused, and so is a pair of MULTIPLE whose
//              data needs INCR.
//   SAVE_TARGETS
//              after the close: ConvertSelection(CLIPBOARD_MANAGER, SAVE_TARGETS); a manager
//              that speaks it answers with a SelectionNotify, saved or refused.
//   copy-everything manager
//              xfce4-clipman never answers; its client copies every new content (TIMESTAMP,
//              SAVE_TARGETS, then each data target) and puts its copy back when the clipboard
//              has no owner. Once it has copied the whole content the owner lets go.
//   read-back  the owner follows the clipboard's owner through XFixes; once the manager has
//              taken the clipboard, the content is read back from it as any program pastes
//              it, byte for byte.
//   reclaim    a copy that does not read back the same (or a manager that does not take the
//              clipboard) makes the owner take the clipboard again at the server's time now,
//              which offers the content anew to the manager; after a few tries it keeps
//              serving until another program takes the clipboard.
// Wherever the hand-over cannot be confirmed the program keeps serving: it ends only when a
// manager holds the same bytes, another program has taken the clipboard, or the content was
// withdrawn (its encoding failed).

#include "platform/x11/owner_timeouts.h"

#include <chrono>
#include <optional>

enum class HandOverState {
    AskingManager, // SAVE_TARGETS sent; waiting for the manager to save or copy the content
    LettingGo,     // the manager has copied it all; the clipboard is let go for it to take
    ReadingBack,   // the manager holds the clipboard; its content is read back
    Serving,       // no manager takes it over: serve until another program takes the clipboard
    Draining,      // the content is safe elsewhere, or replaced: transfers under way end
    Done,
};

// Who holds the clipboard, as the server last reported it.
enum class ClipboardHolder { Us, Nobody, Manager, Other };

enum class HandOverAction { None, LetGo, ReadBack, Reclaim };

struct HandOverView {
    ClipboardHolder holder = ClipboardHolder::Us;
    std::optional<bool> managerSaved; // its answer to SAVE_TARGETS, once given
    bool managerHasWholeCopy = false;
    std::optional<bool> readBackMatched; // in ReadingBack: the manager served the same bytes
    bool mayReclaim = true;              // tries are left
    bool transfersUnderWay = false;
    bool connectionLost = false;
    bool timedOut = false; // the state's wait is over
};

struct HandOverStep {
    HandOverState next;
    HandOverAction action = HandOverAction::None;

    bool operator==(const HandOverStep&) const = default;
};

HandOverStep nextHandOverStep(HandOverState state, const HandOverView& view);

// How long a state waits for what it expects before it gives up on it; none for the states
// that wait for other programs to act.
std::optional<std::chrono::milliseconds> handOverTimeout(HandOverState state,
                                                         const XcbOwnerTimeouts& timeouts);

// How often the content is offered anew to a manager whose copy did not read back the same.
inline constexpr int kHandOverTries = 3;

const char* handOverStateName(HandOverState state);
