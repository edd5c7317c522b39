#!/usr/bin/env bash
# Builds lumvex and runs every test: unit, widget (offscreen) and end-to-end (own Xvfb) tests,
# once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the clipboard fuzzer for a bounded time; the X11 clipboard owner's tests under
# ThreadSanitizer; and lumvex.exe, built with MinGW-w64, with its tests under Wine (the 64-bit
# build with its smoke tests under Wine's 64-bit loader).
#   test.sh quick   only the unit and widget tests, for daily work: the normal build's and,
#                   where MinGW-w64 and Wine are installed, lumvex.exe's under Wine
# Each stage is a preset of CMakePresets.json: `cmake --preset NAME && cmake --build --preset
# NAME && ctest --preset NAME` repeats it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
jobs=$(nproc)

# stage <preset> [ctest arguments...]: configures, builds and tests one preset.
stage() {
    local preset=$1
    shift
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    ctest --preset "$preset" -j"$jobs" "$@"
}

windows_tools() { command -v i686-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null; }

if [[ ${1:-} == quick ]]; then
    echo "== build, unit and widget tests"
    stage default -L unit
    if windows_tools; then
        echo "== lumvex.exe (MinGW-w64, i686), its unit tests under Wine"
        stage windows -L unit
    fi
    exit
fi
echo "== build and tests"
stage default

echo "== Windows build (MinGW-w64, i686) and its tests under Wine"
stage windows

echo "== 64-bit Windows build (MinGW-w64, x86_64): its smoke and unit tests under wine64"
stage windows-x64 -L "smoke|unit"

echo "== sanitizer build (clang, ASan + UBSan) and its tests"
stage asan

echo "== thread sanitizer build (clang, TSan): the X11 clipboard owner"
stage tsan
