#pragma once

#include "platform/clipboard_format.h"
#include "platform/tbitmap.h"

#include <functional>
#include <memory>
#include <string>

// The process's one clipboard object. Every write replaces the clipboard's whole content in one
// step, and a write that fails leaves the clipboard as it was.
class TClipboard {
public:
    // The back end's clipboard.
    class Native {
    public:
        virtual ~Native() = default;
        virtual bool hasFormat(TClipboardFormat format) = 0;
        virtual TBitmap getBitmap() = 0;
        virtual void assign(const TBitmap* picture, std::function<void()> onFailure) = 0;
        virtual void setAsText(const std::string& text) = 0;
    };

    TClipboard();
    ~TClipboard();
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;

    // Whether the clipboard offers the format now. CF_BITMAP: a picture a paste can read.
    bool HasFormat(TClipboardFormat format) { return native_->hasFormat(format); }

    // An independent copy of the offered picture; the windows keep answering while another
    // program renders it. Throws EInvalidGraphic when no usable bitmap can be fetched,
    // EOutOfResources when the copy would not fit in the memory available or cannot be made,
    // EAbort when the program is closed meanwhile. Leaves the clipboard as it was.
    TBitmap GetBitmap() { return native_->getBitmap(); }

    // Replaces the clipboard's content with a copy of the picture's bitmap; a picture without
    // pixels leaves the clipboard holding nothing. Throws EOutOfResources, with the clipboard
    // unchanged, when the copy cannot be made, and EClipboardException when the clipboard
    // could not be taken. A back end that makes the copy while the program goes on withdraws
    // it should that fail later; `onFailure` then runs and the error box reports it.
    void Assign(const TBitmap* picture, std::function<void()> onFailure) {
        native_->assign(picture, std::move(onFailure));
    }

    // Replaces the clipboard's content with one text, UTF-8; silently does nothing when the
    // clipboard could not be taken or the text not made.
    void setAsText(const std::string& text) { native_->setAsText(text); }

    Native& native() const { return *native_; }

private:
    static std::unique_ptr<Native> makeNative();

    std::unique_ptr<Native> native_;
};

// The same object on every call, made on first use.
TClipboard* Clipboard();
