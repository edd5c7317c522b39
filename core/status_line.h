#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// The window title is the program's status line: these titles, and the pacing of the
// progress titles a replacement shows while it scans.

inline constexpr const char* kReplaceStartedTitle = "brenip - 0%";
inline constexpr const char* kReplaceDoneTitle = "brenip - OK";
inline constexpr const char* kCopiedTitle = "lumvex - Copyed";

// Percentage of a scan while it works on `row` of `height` rows: row * 100 / height,
// truncated, so 0 to 99 and never 100. The product is taken in 64 bits: a row index above
// 21 million would overflow row * 100 in 32.
constexpr int progressPercent(int row, int height) {
    return static_cast<int>(static_cast<std::int64_t>(row) * 100 / height);
}

// "brenip - " followed by the percentage and "%".
inline std::string progressTitle(int percent) {
    return "brenip - " + std::to_string(percent) + "%";
}

// Milliseconds that must pass between two progress titles.
inline constexpr std::uint32_t kProgressIntervalMs = 1000;

// True once more than the interval has passed since `last`, on a wrapping 32-bit millisecond
// counter. The elapsed time is taken modulo 2^32, so the test holds across the wrap; comparing
// `now > last + interval` instead fires at every look just before the wrap and never after it.
constexpr bool progressDue(std::uint32_t now, std::uint32_t last) {
    return static_cast<std::uint32_t>(now - last) > kProgressIntervalMs;
}

// A wrapping 32-bit millisecond counter, and where a scan reports its percentage.
using TickSource = std::function<std::uint32_t()>;
using ProgressSink = std::function<void(int percent)>;

// Reports progress whenever the interval has passed; the clock is read again for the new mark.
// Keeps its own copies of the clock and the sink, so that it may outlive the ones it was given.
class ProgressPacer {
public:
    ProgressPacer(TickSource ticks, ProgressSink progress)
        : ticks_(std::move(ticks))
        , progress_(std::move(progress))
        , last_(ticks_()) {}

    void check(int row, int height) {
        if (!progressDue(ticks_(), last_))
            return;
        last_ = ticks_();
        progress_(progressPercent(row, height));
    }

private:
    TickSource ticks_;
    ProgressSink progress_;
    std::uint32_t last_;
};
