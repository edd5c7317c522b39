#!/usr/bin/env bash
# Builds lumvex and runs every test: unit, widget (offscreen) and end-to-end (own Xvfb) tests,
# once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer, then
# the clipboard fuzzer for a bounded time; the X11 clipboard owner's tests under
# ThreadSanitizer; and lumvex.exe, built with MinGW-w64, with its tests under Wine.
#   test.sh quick   only the unit and widget tests of the normal build, for daily work
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
jobs=$(nproc)

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
if [[ ${1:-} == quick ]]; then
    echo "== unit and widget tests"
    ctest --test-dir build --output-on-failure -j"$jobs" -L unit
    exit
fi
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Windows build (MinGW-w64, i686) and its tests under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"
ctest --test-dir build-windows --output-on-failure -j"$jobs"

echo "== sanitizer build (clang, ASan + UBSan)"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLUMVEX_SANITIZE=ON \
    -DLUMVEX_BUILD_BENCH=OFF -DLUMVEX_BUILD_FUZZER=ON >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests under sanitizers"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== thread sanitizer build (clang, TSan): the X11 clipboard owner"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DLUMVEX_THREAD_SANITIZER=ON \
    -DLUMVEX_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$jobs" --target tst_selection_owner
echo "== X11 clipboard owner under ThreadSanitizer"
ctest --test-dir build-tsan --output-on-failure -L x11
