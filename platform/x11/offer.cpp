/*
 * Builds the offer for a content, choosing its data targets by MIME format. ready and failed look
 * at the shared future of the bytes without blocking, whereas bytes() calls get(), which waits
 * when they are not made yet.
 */
#include "platform/x11/offer.h"

#include <algorithm>
#include <chrono>

namespace {

// The text this program places is ASCII, so its UTF-8 bytes serve the Latin-1 targets too.
std::vector<XcbTarget> textTargets(const XcbAtoms& atoms) {
    // Each pair is target then type; TEXT is written as STRING, the others under their own atom.
    return {{atoms.utf8String, atoms.utf8String},
            {atoms.textPlainUtf8, atoms.textPlainUtf8},
            {XCB_ATOM_STRING, XCB_ATOM_STRING},
            {atoms.text, XCB_ATOM_STRING},
            {atoms.textPlain, atoms.textPlain}};
}

} // namespace

const XcbTarget* XcbOffer::find(xcb_atom_t target) const {
    const auto found = std::find_if(dataTargets.begin(), dataTargets.end(),
                                    [target](const XcbTarget& t) { return t.target == target; });
    return found == dataTargets.end() ? nullptr : &*found;
}

bool XcbOffer::ready() const {
    // A content without a future counts as ready; the zero wait never blocks.
    return !content.bytes.valid() ||
           content.bytes.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool XcbOffer::failed() const {
    return content.bytes.valid() && ready() && !bytes();
}

const QByteArray* XcbOffer::bytes() const {
    if (!content.bytes.valid())
        return nullptr;
    try {
        // get() rethrows what the making stored, which is caught and returned as null.
        return &content.bytes.get();
    } catch (...) {
        return nullptr;
    }
}

XcbOffer makeOffer(const XcbContent& content, const XcbAtoms& atoms, xcb_timestamp_t since) {
    XcbOffer offer{content, {}, since};
    // Any other format leaves dataTargets empty.
    if (content.format == QLatin1String("text/plain"))
        offer.dataTargets = textTargets(atoms);
    else if (content.format == QLatin1String("image/png"))
        offer.dataTargets = {{atoms.imagePng, atoms.imagePng}};
    return offer;
}
