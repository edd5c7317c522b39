#pragma once

#include "platform/qt/clipboard_backend.h"
#include "platform/qt/tclipboard.h"

#include <QMap>

#include <memory>
#include <optional>

// An in-process clipboard that can refuse to be read or written. Installed into the program's
// clipboard object for the lifetime of the fixture; `state` stays reachable from the test.
class FakeClipboard : public ClipboardBackend {
public:
    struct State {
        QMap<QString, QByteArray> content;
        bool refuseReads = false;  // formats are offered, but their bytes never arrive
        bool refuseWrites = false; // the server does not make the program the owner
        int reads = 0;
        int retained = 0; // how often the content was kept past the window's end
    };

    explicit FakeClipboard(State& state)
        : state_(state) {}

    QStringList formats() override { return state_.content.keys(); }
    QByteArray data(const QString& format) override {
        ++state_.reads;
        return state_.refuseReads ? QByteArray() : state_.content.value(format);
    }
    // Waits for bytes in the making, as a reader would; bytes that could not be made leave the
    // clipboard holding nothing.
    bool place(const ClipboardContent& content) override {
        if (state_.refuseWrites)
            return false;
        state_.content.clear();
        if (const auto bytes = bytesOf(content); !content.format.isEmpty() && bytes)
            state_.content.insert(content.format, *bytes);
        return true;
    }
    void contentSettled() override {}
    void retainContent() override { ++state_.retained; }

private:
    static std::optional<QByteArray> bytesOf(const ClipboardContent& content) {
        try {
            return content.bytes.get();
        } catch (...) {
            return std::nullopt;
        }
    }

    State& state_;
};

// Puts a fake in place of the system clipboard while it lives.
struct FakeClipboardScope {
    FakeClipboard::State state;
    FakeClipboardScope() { qtClipboard().setBackend(std::make_unique<FakeClipboard>(state)); }
    ~FakeClipboardScope() { qtClipboard().setBackend(nullptr); }
};
