# Helpers of the benchmark scripts, sourced after tests/e2e/lib.sh: times read off a log of X
# events (bench/x_events.py), which stamps each event as it arrives, so that the scripts' own
# polling and tools add nothing to a figure; medians and ratios.
# shellcheck shell=bash

# start_events: the event log of the display started by start_display -> EVENTS.
start_events() {
    EVENTS="$WORK/events"
    /usr/bin/python3 bench/x_events.py "$EVENTS" &
    PIDS+=($!)
    wait_for 10 "the event log" grep -qs ' ready$' "$EVENTS"
    # Naps without a process each: a read that times out on a pipe no one writes to.
    mkfifo "$WORK/nap"
    exec {NAP}<>"$WORK/nap"
}

nap() { read -r -t "$1" -u "$NAP" || true; }

# mark: now, in the log's unit (µs) -> MARK.
# shellcheck disable=SC2034 # read by the scripts that source this
mark() { MARK=${EPOCHREALTIME/./}; }

# event_since <µs> <kind> [text]: the first such event at or after then -> EVENT (µs).
event_since() {
    local stamp kind rest
    while read -r stamp kind rest; do
        if ((stamp >= $1)) && [[ "$kind" == "$2" && "$rest" == *"${3:-}"* ]]; then
            EVENT=$stamp
            return 0
        fi
    done <"$EVENTS"
    return 1
}

# wait_event <seconds> <µs> <kind> [text]: event_since, polled every 5 ms for the first 0.2 s,
# then every 50 ms, not to take a core from lumvex; the poll only delays what comes next.
wait_event() {
    local deadline=$((SECONDS + $1)) polls=0
    shift
    until event_since "$@"; do
        ((SECONDS < deadline)) || return 1
        if ((++polls < 40)); then nap 0.005; else nap 0.05; fi
    done
}

# since <µs>: milliseconds from then to EVENT, one decimal.
since() { awk -v a="$1" -v b="$EVENT" 'BEGIN {printf "%.1f", (b - a) / 1000}'; }

median() {
    printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {
        if (NR % 2) print v[(NR + 1) / 2]; else if (NR) printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio <a> <b>: a / b, or "-" when either is unknown.
ratio() {
    if [[ -n "$1" && -n "$2" ]]; then
        awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'
    else
        echo -
    fi
}

# memory_kb <pid> <VmRSS|VmHWM|...>
memory_kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
