#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

// The best of `runs` timings of `work`, in milliseconds; `prepare` runs untimed before each.
inline double bestMs(
    int runs, const std::function<void()>& work, const std::function<void()>& prepare = [] {}) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}
