/*
 * Interns the X atoms the clipboard owner uses. All intern requests go out before any reply is
 * read, so a batch costs one round trip. XcbAtoms::intern pairs each name with the field it fills.
 * internAtom does the same for a single name.
 */
#include "platform/x11/atoms.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Sends every request first and reads the replies after, so interning costs one round trip.
class AtomBatch {
public:
    explicit AtomBatch(xcb_connection_t* connection)
        : connection_(connection) {}

    // only_if_exists is 0, so the server creates an atom that does not exist yet.
    xcb_intern_atom_cookie_t ask(const char* name) {
        return xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    }

    xcb_atom_t answer(xcb_intern_atom_cookie_t cookie) {
        // A failed or missing reply yields XCB_ATOM_NONE; the unique_ptr frees the reply with
        // std::free, since xcb replies are malloc'ed.
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

private:
    xcb_connection_t* connection_;
};

} // namespace

XcbAtoms XcbAtoms::intern(xcb_connection_t* connection) {
    XcbAtoms atoms{};
    const std::pair<const char*, xcb_atom_t*> names[] = {
        {"CLIPBOARD", &atoms.clipboard},
        {"CLIPBOARD_MANAGER", &atoms.clipboardManager},
        {"TARGETS", &atoms.targets},
        {"TIMESTAMP", &atoms.timestamp},
        {"MULTIPLE", &atoms.multiple},
        {"SAVE_TARGETS", &atoms.saveTargets},
        {"INCR", &atoms.incr},
        {"ATOM_PAIR", &atoms.atomPair},
        {"UTF8_STRING", &atoms.utf8String},
        {"TEXT", &atoms.text},
        {"text/plain", &atoms.textPlain},
        {"text/plain;charset=utf-8", &atoms.textPlainUtf8},
        {"image/png", &atoms.imagePng},
        {"_LUMVEX_TIME_PROBE", &atoms.timeProbe},
        {"_LUMVEX_SAVE_TARGETS", &atoms.saveList},
        {"_LUMVEX_CHECKED_DATA", &atoms.checkedData},
    };
    AtomBatch batch(connection);
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const auto& [name, field] : names)
        cookies.push_back(batch.ask(name));
    // Cookies keep the order of names, so reply i fills the field of entry i: the 16 names make 16
    // requests, then 16 replies.
    for (std::size_t i = 0; i < cookies.size(); ++i)
        *names[i].second = batch.answer(cookies[i]);
    return atoms;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    AtomBatch batch(connection);
    return batch.answer(batch.ask(name));
}
