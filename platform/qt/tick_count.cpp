/*
 * GetTickCount returns milliseconds from a replaceable source. By default the source is the steady
 * clock, truncated to 32 bits.
 */
#include "platform/tick_count.h"

#include <chrono>

namespace {

std::uint32_t systemTicks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The truncation wraps about every 49.7 days (2^32 ms).
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

TickSource& tickSource() {
    static TickSource source = systemTicks;
    return source;
}

} // namespace

std::uint32_t GetTickCount() {
    return tickSource()();
}

void setTickSource(TickSource source) {
    // An empty source restores the steady clock.
    tickSource() = source ? std::move(source) : systemTicks;
}
