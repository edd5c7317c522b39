#include "platform/qt/tclipboard.h"

#include "picture/clipboard_image.h"
#include "picture/picture_errors.h"
#include "platform/available_memory.h"
#include "platform/clipboard_backend_loader.h"
#include "platform/exceptions.h"
#include "platform/qt/event_dispatch.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {

const QString kTextFormat = QStringLiteral("text/plain");

// The most an encoding can take: its bytes never exceed the pixels' own much.
std::uint64_t encodingNeeds(const TBitmap& bitmap) {
    return std::uint64_t(bitmap.pixels.sizeInBytes()) + (1 << 20);
}

} // namespace

TClipboard::TClipboard() {
    setBackend(nullptr);
    setEncoder(nullptr);
}

void TClipboard::setBackend(std::unique_ptr<ClipboardBackend> backend) {
    backend_ = backend ? std::move(backend) : loadClipboardBackend();
}

void TClipboard::setEncoder(Encoder encoder) {
    encoder_ = encoder ? std::move(encoder) : encodeClipboardImage;
}

bool TClipboard::HasFormat(TClipboardFormat format) {
    switch (format) {
    case CF_BITMAP:
        return !chooseImageFormat(backend_->formats()).isEmpty();
    }
    return false;
}

TBitmap TClipboard::GetBitmap() {
    const QString format = chooseImageFormat(backend_->formats());
    if (format.isEmpty())
        throw EInvalidGraphic();
    const QByteArray bytes = backend_->data(format);
    if (bytes.isEmpty())
        throw EInvalidGraphic();
    try {
        return decodeClipboardImage(bytes, format, availableMemory());
    } catch (const UnreadablePicture&) {
        throw EInvalidGraphic();
    } catch (const PictureTooLarge&) {
        throw EOutOfResources();
    }
}

void TClipboard::Assign(const TBitmap* picture, std::function<void()> onFailure) {
    ClipboardContent content;
    if (picture && !picture->pixels.isNull()) {
        if (encodingNeeds(*picture) > availableMemory())
            throw EOutOfResources();
        content = {kCopiedImageFormat, encodeInBackground(*picture, std::move(onFailure))};
    }
    place(content, true);
}

void TClipboard::setAsText(const std::string& text) {
    place({kTextFormat, readyBytes(QByteArray::fromStdString(text))}, false);
}

void TClipboard::place(const ClipboardContent& content, bool reportRefusal) {
    if (!backend_->place(content) && reportRefusal)
        throw EClipboardException();
}

void TClipboard::retainContent() {
    backend_->retainContent();
}

// The encoder reads a shallow copy of the bitmap: should the program change its picture
// meanwhile, the picture detaches and the encoder keeps what was copied. The back end hears of
// the outcome on the encoder's thread, so that it withdraws a failed copy also once the window
// has closed and no event loop runs; the window hears of a failure through its event loop.
std::shared_future<QByteArray> TClipboard::encodeInBackground(const TBitmap& bitmap,
                                                              std::function<void()> onFailure) {
    auto made = std::make_shared<std::promise<QByteArray>>();
    std::shared_future<QByteArray> bytes = made->get_future().share();
    QThreadPool::globalInstance()->start(
        [backend = backend_, encoder = encoder_, bitmap, made, onFailure = std::move(onFailure)] {
            try {
                made->set_value(encoder(bitmap));
                backend->contentSettled();
            } catch (...) {
                made->set_exception(std::current_exception());
                backend->contentSettled();
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [onFailure] { reportEncodingFailure(onFailure); },
                    Qt::QueuedConnection);
            }
        });
    return bytes;
}

void TClipboard::reportEncodingFailure(const std::function<void()>& onFailure) {
    dispatchEvent([&onFailure] {
        if (onFailure)
            onFailure();
        throw EOutOfResources();
    });
}

namespace {

TClipboard*& madeClipboard() {
    static TClipboard* made = nullptr;
    return made;
}

} // namespace

TClipboard* Clipboard() {
    static TClipboard clipboard;
    madeClipboard() = &clipboard;
    return &clipboard;
}

void shutDownClipboard() {
    if (madeClipboard())
        madeClipboard()->shutDown();
}

void TClipboard::shutDown() {
    QThreadPool::globalInstance()->waitForDone();
    backend_.reset();
}
