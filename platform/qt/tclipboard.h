#pragma once

#include "picture/picture.h"
#include "platform/qt/clipboard_backend.h"
#include "platform/tclipboard.h"

#include <functional>
#include <memory>
#include <string>

// The clipboard over Qt: the system clipboard through a back end, Qt's own or, on X11, an
// owner of the program's own.
class QtClipboard : public TClipboard::Native {
public:
    // Makes the bytes Copy places from a picture; may throw.
    using Encoder = std::function<QByteArray(const Picture&)>;

    QtClipboard();
    ~QtClipboard() override;

    // CF_BITMAP: an image format a paste can read.
    bool hasFormat(TClipboardFormat format) override;

    // Throws EInvalidGraphic when no usable bitmap data can be fetched, EOutOfResources when
    // it would take more memory than is available.
    TBitmap getBitmap() override;

    // Replaces the clipboard's content with a copy of the picture's bitmap, encoded while the
    // program goes on; other programs asking for it meanwhile get it once it is ready. A picture
    // without pixels leaves the clipboard holding nothing. Throws EOutOfResources, with the
    // clipboard unchanged, when the memory available cannot hold the encoding, and
    // EClipboardException when the display server did not make the program the clipboard's
    // owner. Should the encoding fail later, the back end withdraws the copy from the
    // clipboard, and `onFailure` runs and the error box reports it once the event loop runs.
    void assign(const TBitmap* picture, std::function<void()> onFailure) override;

    void setAsText(const std::string& text) override;

    // Once the window has closed: keeps what the program placed available until another
    // program has it (see ClipboardBackend::retainContent).
    void retainContent();

    // See shutDownClipboard().
    void shutDown();

    // Test seams: talk to another clipboard than the system's (null returns to the system's),
    // encode with another encoder (null returns to the picture encoder).
    void setBackend(std::unique_ptr<ClipboardBackend> backend);
    void setEncoder(Encoder encoder);

private:
    std::shared_future<QByteArray> encodeInBackground(const Picture& picture,
                                                      std::function<void()> onFailure);

    void place(const ClipboardContent& content, bool reportRefusal);
    static void reportEncodingFailure(const std::function<void()>& onFailure);

    // Shared with encodings under way, which tell it when their bytes are settled.
    std::shared_ptr<ClipboardBackend> backend_;
    Encoder encoder_;
};

// The program's clipboard object's back-end part.
QtClipboard& qtClipboard();

// Ends the clipboard's back end, if the clipboard object was ever made, once the encodings
// under way are done: on X11 the back end runs a thread of its own, which must end while the
// application and the logging it uses still exist, not among the static objects after them.
// The application object calls it as it goes; no clipboard call may follow.
void shutDownClipboard();
