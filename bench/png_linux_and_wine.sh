#!/usr/bin/env bash
# The PNG codec's figures on Linux and as a Windows program under Wine, side by side: runs the
# Linux build's bench_png, then the Windows build's under Wine in a prefix of its own (as the
# tests run it), one after the other on the same machine, and joins their figures. Builds
# nothing. Each build's own ratios (x zlib, x memcpy: anchors measured in the same process) are
# the figures to compare; Wine/Linux divides the speeds of the two processes.
# Usage: bench/png_linux_and_wine.sh [linux bench_png] [windows bench_png.exe] [runs]
#   defaults: build/bench/bench_png build-windows/bench/bench_png.exe 5
#   WINE_PREFIX_CACHE: the prepared prefix (default: wine-prefix in the Windows build directory,
#   prepared here when missing); a 64-bit program runs with Wine's 64-bit loader.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=${1:-$root/build/bench/bench_png}
windows=${2:-$root/build-windows/bench/bench_png.exe}
runs=${3:-5}
for program in "$linux" "$windows"; do
    [[ -x "$program" ]] || { echo "no $program: build bench_png first" >&2; exit 1; }
done
windows=$(cd "$(dirname "$windows")" && pwd)/$(basename "$windows")

if objdump -f "$windows" | grep -q 'pei-x86-64'; then
    export LUMVEX_WINE_ARCH=win64
else
    export LUMVEX_WINE_ARCH=win32
fi
export WINE_PREFIX_CACHE=${WINE_PREFIX_CACHE:-$(dirname "$(dirname "$windows")")/wine-prefix}
"$root/tests/e2e/wine/prepare_prefix.sh" "$WINE_PREFIX_CACHE"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux" "$runs" --tsv >"$work/linux"
"$root/tests/win32/run_under_wine.sh" "$windows" "$runs" --tsv | tr -d '\r' >"$work/wine"

echo "cpu: $(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo), $(wine --version)"
echo "Linux ($(basename "$linux")):  $(sed -n 's/^# //p' "$work/linux")"
echo "Wine, $LUMVEX_WINE_ARCH ($(basename "$windows")):  $(sed -n 's/^# //p' "$work/wine")"
echo "MB/s of pixels (the 32-bit raster's bytes); x zlib, x memcpy: the same process's anchors"
awk -F'\t' '
    FNR == 1 { file++ }
    /^#/ { next }
    file == 1 { key = $1 FS $2; order[++n] = key; linux[key] = $3 FS $4 FS $5; next }
    { wine[$1 FS $2] = $3 FS $4 FS $5 }
    END {
        fmt = "%-18s %-34s | %9s %7s %8s | %9s %7s %8s | %9s\n"
        printf fmt, "picture", "measure", "Linux", "x zlib", "x memcpy", "Wine", "x zlib",
               "x memcpy", "Wine/Linux"
        for (i = 1; i <= n; i++) {
            split(order[i], k, FS); split(linux[order[i]], l, FS); split(wine[order[i]], w, FS)
            ratio = (l[1] > 0 && w[1] != "") ? sprintf("%.2f", w[1] / l[1]) : ""
            printf fmt, k[1], k[2], l[1], l[2], l[3], w[1], w[2], w[3], ratio
        }
    }' "$work/linux" "$work/wine"
