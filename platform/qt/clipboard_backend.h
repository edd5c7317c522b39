#pragma once

#include "platform/qt/clipboard_content.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the clipboard object needs of the system clipboard; tests put a fake in its place.
class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;

    // The formats offered now, as MIME types.
    virtual QStringList formats() = 0;
    // The bytes offered under `format`; empty when none could be fetched (the owner is gone,
    // refused or did not answer in time).
    virtual QByteArray data(const QString& format) = 0;

    // Replaces whatever the clipboard holds with `content` in one change of ownership, so that
    // it never passes through an empty clipboard. True when the display server confirms that
    // the program owns the clipboard afterwards.
    virtual bool place(const ClipboardContent& content) = 0;

    // Told, on any thread, that the bytes of a content placed earlier are made or that their
    // making failed. A content whose bytes failed is withdrawn while it is still the
    // clipboard's, so that nothing goes on claiming a copy that no one can read.
    virtual void contentSettled() = 0;

    // Called once the program's window has closed: keeps what the program placed available
    // until a clipboard manager has taken it over or another program has taken the clipboard.
    // Returns at once when there is nothing to keep.
    virtual void retainContent() = 0;
};
