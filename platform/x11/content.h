#pragma once

#include <QByteArray>
#include <QString>

#include <future>

// What the owner is asked to place on the clipboard: a single format (a MIME type:
// "text/plain" or "image/png") and its bytes, which may still be in the making when the claim
// is made.
struct XcbContent {
    QString format;
    std::shared_future<QByteArray> bytes;
};
