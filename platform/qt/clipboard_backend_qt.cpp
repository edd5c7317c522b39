/*
 * Serves the clipboard through QClipboard. Reads go through whatever QMimeData Qt currently
 * offers. Writes wrap the content in a QMimeData that Qt takes over, and non-text bytes stay a
 * future that is read only when asked for. Settling withdraws a failed pending copy on the GUI
 * thread. Retaining runs a local event loop on Wayland until ownership has passed elsewhere.
 */
#include "platform/qt/clipboard_backend_qt.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* systemClipboard() {
    return QGuiApplication::clipboard();
}

// One format whose bytes may still be in the making; Qt asks for them only when another
// program does.
class PendingMimeData : public QMimeData {
public:
    explicit PendingMimeData(ClipboardContent content)
        : content_(std::move(content)) {}

    QStringList formats() const override { return {content_.format}; }

    // An unfinished future counts as not failed. A finished one has failed when get() rethrows its
    // stored exception.
    bool failed() const {
        if (content_.bytes.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        try {
            content_.bytes.get();
            return false;
        } catch (...) {
            return true;
        }
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (format != content_.format)
            return {};
        try {
            return content_.bytes.get();
        } catch (...) {
            return {};
        }
    }

private:
    ClipboardContent content_;
};

QMimeData* mimeDataFor(const ClipboardContent& content) {
    if (content.format == QLatin1String("text/plain")) {
        auto* text = new QMimeData;
        // Text is converted at once, so get() waits here if its bytes are not made yet.
        text->setText(QString::fromUtf8(content.bytes.get()));
        return text;
    }
    // An empty format gives a QMimeData with no formats, so the clipboard holds nothing.
    if (content.format.isEmpty())
        return new QMimeData;
    return new PendingMimeData(content);
}

} // namespace

QStringList ClipboardBackendQt::formats() {
    const QMimeData* offered = systemClipboard()->mimeData();
    return offered ? offered->formats() : QStringList();
}

QByteArray ClipboardBackendQt::data(const QString& format) {
    const QMimeData* offered = systemClipboard()->mimeData();
    return offered ? offered->data(format) : QByteArray();
}

// Qt gives back the data it was handed for as long as it believes the program owns the
// clipboard; not every platform plugin answers ownsClipboard().
bool ClipboardBackendQt::place(const ClipboardContent& content) {
    QMimeData* placed = mimeDataFor(content);
    systemClipboard()->setMimeData(placed);
    // Qt hands back the same object only while it still holds the data, so any other pointer means
    // the write did not take.
    return systemClipboard()->mimeData() == placed;
}

void ClipboardBackendQt::contentSettled() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            const auto* pending =
                dynamic_cast<const PendingMimeData*>(systemClipboard()->mimeData());
            if (pending && pending->failed())
                systemClipboard()->clear();
        },
        Qt::QueuedConnection);
}

void ClipboardBackendQt::retainContent() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        !systemClipboard()->ownsClipboard())
        return;
    QEventLoop untilReplaced;
    // The loop checks ownership on every change, since other changes also signal, and quits only
    // once the clipboard belongs to someone else.
    QObject::connect(systemClipboard(), &QClipboard::changed, &untilReplaced, [&untilReplaced] {
        if (!systemClipboard()->ownsClipboard())
            untilReplaced.quit();
    });
    untilReplaced.exec();
}
