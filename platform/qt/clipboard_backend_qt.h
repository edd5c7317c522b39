#pragma once

#include "platform/qt/clipboard_backend.h"

// The system clipboard through Qt's QClipboard: Wayland and every platform without a back end
// of its own. A paste asks for the formats twice (HasFormat, then GetBitmap) and for one
// format's bytes once; Qt asks the owner for its formats only once until the clipboard
// changes, each request bounded by Qt's own time-out, and the program decodes the bytes itself
// instead of letting Qt try every image format in turn.
class ClipboardBackendQt : public ClipboardBackend {
public:
    QStringList formats() override;
    QByteArray data(const QString& format) override;
    // Qt's own view of the ownership answers; a Wayland compositor offers no way to ask it.
    // Bytes still in the making are waited for when another program asks for them.
    bool place(const ClipboardContent& content) override;
    // Withdraws on the GUI thread, where Qt's clipboard lives.
    void contentSettled() override;
    // On Wayland a client's offer lasts only as long as the client: the process stays, with no
    // window, until another client has set the clipboard.
    void retainContent() override;
};
