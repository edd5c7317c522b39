#pragma once

#include "platform/clipboard_backend.h"
#include "platform/clipboard_format.h"
#include "platform/qt/tbitmap.h"

#include <functional>
#include <memory>
#include <string>

// The process's one clipboard object. Every write replaces the clipboard's whole content in
// one step.
class TClipboard {
public:
    // Makes the bytes Copy places from a bitmap; may throw.
    using Encoder = std::function<QByteArray(const TBitmap&)>;

    TClipboard();

    // Whether the clipboard offers the format now. CF_BITMAP: an image format a paste can read.
    bool HasFormat(TClipboardFormat format);

    // An independent copy of the offered bitmap. Throws EInvalidGraphic when no usable bitmap
    // data can be fetched, EOutOfResources when it would take more memory than is available.
    // Leaves the clipboard as it was.
    TBitmap GetBitmap();

    // Replaces the clipboard's content with a copy of the picture's bitmap, encoded while the
    // program goes on; other programs asking for it meanwhile get it once it is ready. A picture
    // without pixels leaves the clipboard holding nothing. Throws EOutOfResources, with the
    // clipboard unchanged, when the memory available cannot hold the encoding, and
    // EClipboardException when the display server did not make the program the clipboard's
    // owner. Should the encoding fail later, the back end withdraws the copy from the
    // clipboard, and `onFailure` runs and the error box reports it once the event loop runs.
    void Assign(const TBitmap* picture, std::function<void()> onFailure);

    // Replaces the clipboard's content with one plain text; silently does nothing when the
    // clipboard could not be taken.
    void setAsText(const std::string& text);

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
    std::shared_future<QByteArray> encodeInBackground(const TBitmap& bitmap,
                                                      std::function<void()> onFailure);

    void place(const ClipboardContent& content, bool reportRefusal);
    static void reportEncodingFailure(const std::function<void()>& onFailure);

    // Shared with encodings under way, which tell it when their bytes are settled.
    std::shared_ptr<ClipboardBackend> backend_;
    Encoder encoder_;
};

// The same object on every call, made on first use.
TClipboard* Clipboard();

// Ends the clipboard's back end, if the clipboard object was ever made, once the encodings
// under way are done: on X11 the back end runs a thread of its own, which must end while the
// application and the logging it uses still exist, not among the static objects after them.
// The application object calls it as it goes; no clipboard call may follow.
void shutDownClipboard();
