#!/usr/bin/env bash
# Launch to window shown, median of 10 launches, under Xvfb with a window manager and text on
# the clipboard, beside xmessage (a minimal X program) launched in turn as the anchor. Shown is
# the map of the window's frame, stamped as it arrives (bench/x_events.py).
# Usage: bench/startup_time.sh [build/lumvex]
set -euo pipefail
cd "$(dirname "$0")/.."
export LUMVEX=${1:-build/lumvex}
scripts/install-deps.sh bench
source tests/e2e/lib.sh
source bench/lib.sh
start_display with-wm
start_events
printf 'text' >"$WORK/text.txt"
offer UTF8_STRING "$WORK/text.txt"

# launched <what> <command...>: started in the background, timed to its window's map -> LAUNCHED.
launched() {
    local what=$1 started
    shift
    mark
    started=$MARK
    "$@" >>"$WORK/launched.log" 2>&1 &
    LAUNCHED_PID=$!
    PIDS+=("$LAUNCHED_PID")
    wait_event 20 "$started" map || fail "$what showed no window"
    LAUNCHED=$(since "$started")
}

times=() anchors=()
for _ in $(seq 10); do
    launched lumvex "$LUMVEX"
    times+=("$LAUNCHED")
    win=$(wait_window lumvex)
    close_window "$win"
    wait_exit "$LAUNCHED_PID" 5

    launched xmessage xmessage -name anchor anchor
    anchors+=("$LAUNCHED")
    kill "$LAUNCHED_PID"
    wait "$LAUNCHED_PID" 2>/dev/null || true
done
sorted() { printf '%s\n' "$@" | sort -g | tr '\n' ' '; }
echo "launch to window shown (ms), sorted: $(sorted "${times[@]}")"
echo "xmessage, the anchor (ms), sorted:   $(sorted "${anchors[@]}")"
lumvex=$(median "${times[@]}")
anchor=$(median "${anchors[@]}")
echo "median: $lumvex ms, xmessage $anchor ms, ratio $(ratio "$lumvex" "$anchor")"
