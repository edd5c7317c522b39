#include "platform/qt/clipboard_backend_xcb.h"

ClipboardBackendXcb::ClipboardBackendXcb(std::unique_ptr<XcbSelectionOwner> owner,
                                         std::unique_ptr<ClipboardBackend> reader,
                                         InputTime inputTime)
    : owner_(std::move(owner))
    , reader_(std::move(reader))
    , inputTime_(std::move(inputTime)) {}

// The time of the click or key press that asked for the write, as the X server stamped it;
// without one (0, XCB_CURRENT_TIME) the owner asks the server for its time.
bool ClipboardBackendXcb::place(const ClipboardContent& content) {
    return owner_->claim(XcbContent{content.format, content.bytes}, inputTime_());
}
