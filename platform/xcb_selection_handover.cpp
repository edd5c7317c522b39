// What the X11 clipboard owner does once the program's window has closed: hand what it placed
// to a clipboard manager, or keep serving it until another program takes the clipboard.
#include "platform/xcb_selection_owner.h"

#include "platform/xcb_selection_reader.h"

#include <chrono>
#include <thread>

namespace {

// A manager that copies every new content may have its copy spoilt by a copy of an earlier
// content that was still under way, or be too busy to copy; it copies a content offered anew.
constexpr int kHandOverTries = 3;
// How long such a manager may take to copy (a few seconds for the largest pictures, which it
// has mostly copied long before the window closes), and to offer its copy once the owner has
// let go (a few milliseconds when it has one).
constexpr auto kFirstCopyTimeout = std::chrono::seconds(10);
constexpr auto kCopyAgainTimeout = std::chrono::seconds(3);
constexpr auto kTakeOverTimeout = std::chrono::milliseconds(300);
constexpr auto kTakeOverPoll = std::chrono::milliseconds(10);
// How long reading back what the manager serves may take: xfce4-clipman first spends about a
// second on an 8K picture it has just taken over, then sends it in milliseconds.
constexpr auto kReadBackTimeout = std::chrono::seconds(3);

} // namespace

void XcbSelectionOwner::retainUntilTakenOver() {
    {
        std::lock_guard lock(mutex_);
        if (!offer_ || offer_->dataTargets.empty())
            return;
    }
    if (const xcb_window_t manager = selectionOwner(atoms_.clipboardManager)) {
        askManagerToSave(manager);
        if (handedOver()) {
            waitUntil([this] { return !transfersUnderWay_; });
            return;
        }
    }
    waitUntil([this] { return !offer_ && !transfersUnderWay_; });
}

// The freedesktop clipboard manager hand-over: ConvertSelection of CLIPBOARD_MANAGER to
// SAVE_TARGETS, with the targets to save in a property; the answer comes as SelectionNotify.
void XcbSelectionOwner::askManagerToSave(xcb_window_t manager) {
    std::vector<xcb_atom_t> targets;
    {
        std::lock_guard lock(mutex_);
        managerClient_ = clientOf(manager);
        for (const XcbTarget& target : offer_->dataTargets)
            targets.push_back(target.target);
    }
    const xcb_timestamp_t now = serverTime();
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atoms_.saveList, XCB_ATOM_ATOM,
                        32, static_cast<std::uint32_t>(targets.size()), targets.data());
    xcb_convert_selection(connection_, window_, atoms_.clipboardManager, atoms_.saveTargets,
                          atoms_.saveList, now);
    xcb_flush(connection_);
    wake();
}

// A manager that answers SAVE_TARGETS has the content once it says so. One that only copies
// every new content offers its copy when the clipboard has no owner: once its client has
// copied all of it, the owner lets go and checks that the manager took the clipboard and serves
// the same bytes, else takes it back, offering the content anew for the next try, as it also
// does when the manager has no whole copy in time.
bool XcbSelectionOwner::handedOver() {
    for (int tried = 0; tried < kHandOverTries; ++tried) {
        const std::optional<bool> has =
            managerHasTheContent(tried == 0 ? kFirstCopyTimeout : kCopyAgainTimeout);
        if (!has)
            return false; // refused, or the clipboard went to another program
        if (managerAnswer_.value_or(false) || (*has && letGo()))
            return true;
        if (!*has)
            reclaim(); // the manager let the last offer pass: offer once more
    }
    return false;
}

// True when the manager has the content; false when it has none after `timeout`; nothing when
// it refused, or the clipboard went to another program.
std::optional<bool> XcbSelectionOwner::managerHasTheContent(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const auto has = [this] {
        return managerAnswer_.value_or(false) || copies_.hasWholeCopy(*managerClient_);
    };
    const auto decided = [&] {
        return connectionLost_ || has() || managerAnswer_.has_value() || !offer_;
    };
    changed_.wait_for(lock, timeout, decided);
    if (has())
        return true;
    if (connectionLost_ || managerAnswer_.has_value() || !offer_)
        return std::nullopt;
    return false;
}

bool XcbSelectionOwner::letGo() {
    xcb_set_selection_owner(connection_, XCB_WINDOW_NONE, atoms_.clipboard, serverTime());
    if (managerTookTheClipboard() && managerServesTheContent())
        return true;
    reclaim();
    return false;
}

// The manager offers its copy a few milliseconds after the clipboard has lost its owner, unless
// its copy went wrong: then it takes nothing.
bool XcbSelectionOwner::managerTookTheClipboard() {
    const auto deadline = std::chrono::steady_clock::now() + kTakeOverTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const xcb_window_t owner = selectionOwner(atoms_.clipboard))
            return clientOf(owner) == *managerClient_;
        std::this_thread::sleep_for(kTakeOverPoll);
    }
    return false;
}

// A manager that has copied everything may still put back an older entry of its history, or
// offer the content and then refuse it: only the same bytes, read back as any program pastes
// them, show that the content is safe with it.
bool XcbSelectionOwner::managerServesTheContent() {
    std::shared_ptr<const XcbOffer> held;
    {
        std::lock_guard lock(mutex_);
        held = lastOffer_;
    }
    const QByteArray* bytes = held->bytes();
    const std::optional<QByteArray> served =
        readSelection(atoms_.clipboard, held->dataTargets.front().target, kReadBackTimeout);
    return bytes && served == *bytes;
}

// Takes the clipboard again with what it held, at the server's time now, so that it wins over
// whatever a manager put there meanwhile.
void XcbSelectionOwner::reclaim() {
    std::shared_ptr<const XcbOffer> held;
    {
        std::lock_guard lock(mutex_);
        held = lastOffer_;
    }
    claim(held->content, XCB_CURRENT_TIME);
}

void XcbSelectionOwner::waitUntil(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return connectionLost_ || done(); });
}
