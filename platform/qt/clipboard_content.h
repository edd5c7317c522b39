#pragma once

#include <QByteArray>
#include <QString>

#include <future>

// What one write puts on the clipboard: a single format (a MIME type: "text/plain" or
// "image/png") and its bytes, which may still be in the making when the write happens. An
// empty format is a clipboard that holds nothing.
struct ClipboardContent {
    QString format;
    std::shared_future<QByteArray> bytes;
};

// Bytes that are ready now.
inline std::shared_future<QByteArray> readyBytes(QByteArray bytes) {
    std::promise<QByteArray> made;
    made.set_value(std::move(bytes));
    return made.get_future().share();
}
