#pragma once

#include "platform/qt/clipboard_backend.h"
#include "platform/x11/selection_owner.h"

#include <functional>
#include <memory>

// X11: reads through another back end (Qt's); writes through an owner of its own, which takes
// the clipboard with the time of the user's action, asks the server whether it got it, and
// keeps serving while the window is busy and after it has closed.
class ClipboardBackendXcb : public ClipboardBackend {
public:
    // The X server's time stamp of the user's last key or mouse event; 0 before the first.
    using InputTime = std::function<std::uint32_t()>;

    ClipboardBackendXcb(std::unique_ptr<XcbSelectionOwner> owner,
                        std::unique_ptr<ClipboardBackend> reader, InputTime inputTime);

    QStringList formats() override { return reader_->formats(); }
    QByteArray data(const QString& format) override { return reader_->data(format); }
    bool place(const ClipboardContent& content) override;
    void contentSettled() override { owner_->contentSettled(); }
    void retainContent() override { owner_->retainUntilTakenOver(); }

private:
    std::unique_ptr<XcbSelectionOwner> owner_;
    std::unique_ptr<ClipboardBackend> reader_;
    InputTime inputTime_;
};
