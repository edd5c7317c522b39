#pragma once

// The Windows tests' check layer: no test framework is built for Windows. Each check counts;
// the closing line says how many passed and failed.
#include <cstdio>
#include <string>

namespace check_counts {
inline int passed = 0;
inline int failed = 0;
} // namespace check_counts

inline void check(bool ok, const std::string& what) {
    if (ok) {
        ++check_counts::passed;
    } else {
        ++check_counts::failed;
        std::printf("FAIL: %s\n", what.c_str());
        std::fflush(stdout);
    }
}

// The closing line and the exit code.
inline int checksResult() {
    std::printf("%d passed, %d failed\n", check_counts::passed, check_counts::failed);
    return check_counts::failed == 0 ? 0 : 1;
}
