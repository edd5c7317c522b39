#pragma once

#include "platform/qt/available_memory.h"
#include "platform/qt/tclipboard.h"
#include "platform/tick_count.h"

#include <cstdint>
#include <utility>

// The program's test seams, each set while a scope object lives and restored when it ends, also
// when a failed check leaves the test early: a seam never reaches the next test.

// Copy encodes with `encoder` in place of the picture encoder.
class ScopedEncoder {
public:
    explicit ScopedEncoder(QtClipboard::Encoder encoder) {
        qtClipboard().setEncoder(std::move(encoder));
    }
    ~ScopedEncoder() { qtClipboard().setEncoder(nullptr); }
    ScopedEncoder(const ScopedEncoder&) = delete;
    ScopedEncoder& operator=(const ScopedEncoder&) = delete;
};

// The memory available is `bytes`, whatever the system has.
class ScopedAvailableMemory {
public:
    explicit ScopedAvailableMemory(std::uint64_t bytes) {
        setAvailableMemorySource([bytes] { return bytes; });
    }
    ~ScopedAvailableMemory() { setAvailableMemorySource({}); }
    ScopedAvailableMemory(const ScopedAvailableMemory&) = delete;
    ScopedAvailableMemory& operator=(const ScopedAvailableMemory&) = delete;
};

// GetTickCount reads `source` in place of the system's clock.
class ScopedTickSource {
public:
    explicit ScopedTickSource(TickSource source) { setTickSource(std::move(source)); }
    ~ScopedTickSource() { setTickSource({}); }
    ScopedTickSource(const ScopedTickSource&) = delete;
    ScopedTickSource& operator=(const ScopedTickSource&) = delete;
};
