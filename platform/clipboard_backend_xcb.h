#pragma once

#include "platform/clipboard_backend_qt.h"
#include "platform/xcb_selection_owner.h"

#include <memory>

// X11: reads through Qt; writes through an owner of its own, which takes the clipboard with
// the time of the user's action, asks the server whether it got it, and keeps serving while
// the window is busy and after it has closed.
class ClipboardBackendXcb : public ClipboardBackendQt {
public:
    explicit ClipboardBackendXcb(std::unique_ptr<XcbSelectionOwner> owner);

    bool place(const ClipboardContent& content) override;
    void retainContent() override;

private:
    std::unique_ptr<XcbSelectionOwner> owner_;
};
