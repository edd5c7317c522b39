#include "platform/qt/tclipboard.h"

#include "picture/clipboard_image.h"
#include "picture/picture_errors.h"
#include "platform/event_dispatch.h"
#include "platform/exceptions.h"
#include "platform/qt/available_memory.h"
#include "platform/qt/clipboard_backend_loader.h"
#include "platform/qt/tbitmap.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {

const QString kTextFormat = QStringLiteral("text/plain");

// The most an encoding can take: its bytes never exceed the pixels' own much.
std::uint64_t encodingNeeds(const Picture& picture) {
    return std::uint64_t(picture.pixels.sizeInBytes()) + (1 << 20);
}

// The clipboard object's part, while it exists: the application shuts it down as it goes.
QtClipboard* madeClipboard = nullptr;

} // namespace

std::unique_ptr<QtClipboard::Native> TClipboard::makeNative() {
    return std::make_unique<QtClipboard>();
}

QtClipboard::QtClipboard() {
    setBackend(nullptr);
    setEncoder(nullptr);
    madeClipboard = this;
}

QtClipboard::~QtClipboard() {
    madeClipboard = nullptr;
}

QtClipboard& qtClipboard() {
    return static_cast<QtClipboard&>(Clipboard()->native());
}

void shutDownClipboard() {
    if (madeClipboard)
        madeClipboard->shutDown();
}

void QtClipboard::setBackend(std::unique_ptr<ClipboardBackend> backend) {
    backend_ = backend ? std::move(backend) : loadClipboardBackend();
}

void QtClipboard::setEncoder(Encoder encoder) {
    encoder_ = encoder ? std::move(encoder) : encodeClipboardImage;
}

bool QtClipboard::hasFormat(TClipboardFormat format) {
    switch (format) {
    case CF_BITMAP:
        return !chooseImageFormat(backend_->formats()).isEmpty();
    }
    return false;
}

TBitmap QtClipboard::getBitmap() {
    const QString format = chooseImageFormat(backend_->formats());
    if (format.isEmpty())
        throw EInvalidGraphic();
    const QByteArray bytes = backend_->data(format);
    if (bytes.isEmpty())
        throw EInvalidGraphic();
    try {
        return bitmapOf(decodeClipboardImage(bytes, format, availableMemory()));
    } catch (const UnreadablePicture&) {
        throw EInvalidGraphic();
    } catch (const PictureTooLarge&) {
        throw EOutOfResources();
    }
}

void QtClipboard::assign(const TBitmap* bitmap, std::function<void()> onFailure) {
    ClipboardContent content;
    const Picture picture = bitmap ? pictureOf(*bitmap) : Picture{};
    if (!picture.pixels.isNull()) {
        if (encodingNeeds(picture) > availableMemory())
            throw EOutOfResources();
        content = {kCopiedImageFormat, encodeInBackground(picture, std::move(onFailure))};
    }
    place(content, true);
}

void QtClipboard::setAsText(const std::string& text) {
    place({kTextFormat, readyBytes(QByteArray::fromStdString(text))}, false);
}

void QtClipboard::place(const ClipboardContent& content, bool reportRefusal) {
    if (!backend_->place(content) && reportRefusal)
        throw EClipboardException();
}

void QtClipboard::retainContent() {
    backend_->retainContent();
}

// The encoder reads a shallow copy of the bitmap: should the program change its picture
// meanwhile, the picture detaches and the encoder keeps what was copied. The back end hears of
// the outcome on the encoder's thread, so that it withdraws a failed copy also once the window
// has closed and no event loop runs; the window hears of a failure through its event loop.
std::shared_future<QByteArray> QtClipboard::encodeInBackground(const Picture& picture,
                                                               std::function<void()> onFailure) {
    auto made = std::make_shared<std::promise<QByteArray>>();
    std::shared_future<QByteArray> bytes = made->get_future().share();
    QThreadPool::globalInstance()->start(
        [backend = backend_, encoder = encoder_, picture, made, onFailure = std::move(onFailure)] {
            try {
                made->set_value(encoder(picture));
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

void QtClipboard::reportEncodingFailure(const std::function<void()>& onFailure) {
    dispatchEvent([&onFailure] {
        if (onFailure)
            onFailure();
        throw EOutOfResources();
    });
}

void QtClipboard::shutDown() {
    QThreadPool::globalInstance()->waitForDone();
    backend_.reset();
}
