# Real clipboard managers for the end-to-end tests; source after lib.sh, use after
# start_display. A manager runs with its default settings, in a home of its own under $WORK
# and on a private D-Bus session bus; its output goes to $WORK/<manager>.log.
#
#   start_manager <xfce4-clipman|parcellite|diodon|copyq>   (one at a time) sets MANAGER,
#       MANAGER_PID and MANAGER_READY_MS; returns once the manager has fetched a copy made by a
#       probe owner, which then keeps the clipboard, holding "lumvex-manager-probe".
#   stop_manager                  ends it (SIGTERM, as when its user quits it)
#   selection_owner <selection>   prints "WINDOW PID" of its owner, "0x0 0" when there is none
#   manager_owns <selection>      the manager's process owns the selection
#   probe_start <name>, probe_ask <name> <command...>, probe_logged <name> <regex>:
#       another program on the clipboard, tests/e2e/probe_owner.py (its commands and log
#       are described there), logging to $WORK/<name>.log
# shellcheck shell=bash

PROBE_OWNER="$(dirname "${BASH_SOURCE[0]}")/probe_owner.py"
PROBE_TEXT=lumvex-manager-probe

# The bus starts some services on demand (xfconfd, zeitgeist-daemon); they are not our
# children, so they are found by the bus address in their environment.
bus_services() {
    [[ -n "${SESSION_BUS_PID:-}" ]] || return 0
    grep -lzxF "DBUS_STARTER_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" /proc/[0-9]*/environ 2>/dev/null |
        cut -d/ -f3 || true
}
managers_cleanup() {
    local signal services
    for signal in TERM TERM KILL; do # zeitgeist-fts ignores SIGTERM
        mapfile -t services < <(bus_services)
        ((${#services[@]} > 0)) || break
        kill -"$signal" "${services[@]}" 2>/dev/null || true
        sleep 0.2
    done
    cleanup
}
trap managers_cleanup EXIT

# A private session bus: none of the machine's desktop services (or settings) may take part.
# The services it starts get its environment, so their files stay under $WORK too.
start_session_bus() {
    local fifo="$WORK/bus-address"
    mkfifo "$fifo"
    desktop_env
    env "${DESKTOP_ENV[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$fifo" >"$WORK/bus.log" 2>&1 &
    SESSION_BUS_PID=$!
    PIDS+=("$SESSION_BUS_PID")
    read -r DBUS_SESSION_BUS_ADDRESS <"$fifo"
    export DBUS_SESSION_BUS_ADDRESS
}

# A home (settings, data, cache) of its own under $WORK, empty at first so that defaults apply,
# for the bus and the manager: `env "${DESKTOP_ENV[@]}" program` (env execs, so $! is the
# program). NO_AT_BRIDGE: GTK would have the bus start an accessibility bus too.
desktop_env() {
    local home="$WORK/desktop-home"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache"
    DESKTOP_ENV=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
                 XDG_CACHE_HOME="$home/.cache" NO_AT_BRIDGE=1)
}

probe_start() {
    mkfifo "$WORK/$1.in"
    : >"$WORK/$1.out"
    "$PROBE_OWNER" --log "$WORK/$1.log" <>"$WORK/$1.in" >>"$WORK/$1.out" 2>"$WORK/$1.err" &
    PIDS+=($!)
    wait_for 10 "probe $1 starting" probe_answered "$1" 0
}
probe_ask() {
    local name=$1 lines
    shift
    lines=$(wc -l <"$WORK/$name.out")
    echo "$*" 1<>"$WORK/$name.in" # read-write: no waiting for a reader, even one that ended
    wait_for 30 "the probe's answer to '$*'" probe_answered "$name" "$lines"
    tail -n 1 "$WORK/$name.out"
}
probe_answered() { (($(wc -l <"$WORK/$1.out") > $2)); }
probe_logged() { grep -qE "$2" "$WORK/$1.log" 2>/dev/null; }

selection_owner() {
    [[ -p "$WORK/query.in" ]] || probe_start query
    local answer
    answer=$(probe_ask query owner "$1")
    echo "${answer#owner * }"
}
manager_owns() { [[ "$(selection_owner "$1")" == *" $MANAGER_PID" ]]; }

start_manager() {
    MANAGER=$1
    case $MANAGER in
    xfce4-clipman | parcellite | diodon | copyq) ;;
    *) fail "unknown clipboard manager $MANAGER" ;;
    esac
    local probe="$MANAGER-probe" started
    started=$(now_us)
    [[ -n "${SESSION_BUS_PID:-}" ]] || start_session_bus
    probe_start "$probe"
    # xfce4-clipman quits a minute after its start when its status icon found no tray.
    [[ $MANAGER != xfce4-clipman ]] || probe_ask "$probe" tray >/dev/null
    probe_ask "$probe" offer TARGETS TIMESTAMP "UTF8_STRING:$PROBE_TEXT" >/dev/null
    desktop_env
    env "${DESKTOP_ENV[@]}" "$MANAGER" >"$WORK/$MANAGER.log" 2>&1 &
    MANAGER_PID=$!
    PIDS+=("$MANAGER_PID")
    if [[ $MANAGER == xfce4-clipman ]]; then
        # Its CLIPBOARD_MANAGER part starts listening when it takes that selection.
        wait_for 30 "$MANAGER owning CLIPBOARD_MANAGER" manager_owns CLIPBOARD_MANAGER
    fi
    # Copy again until the manager fetches the copy: managers listen to owner changes only some
    # time after their start (diodon: 1 to 4 s; parcellite reads the clipboard once at its
    # start, then looks every half second). The probe keeps the clipboard: a clipboard without
    # an owner would have the manager put back a copy of its own.
    local deadline
    deadline=$(deadline_after 60)
    until probe_logged "$probe" "request CLIPBOARD UTF8_STRING"; do
        ((SECONDS < deadline)) || fail "$MANAGER fetched no copy: $(tail -n 5 "$WORK/$probe.log")"
        probe_ask "$probe" own >/dev/null
        within 3000 probe_logged "$probe" "request CLIPBOARD UTF8_STRING" || true
    done
    # shellcheck disable=SC2034 # for the tests
    MANAGER_READY_MS=$((($(now_us) - started) / 1000))
}

now_us() { echo "${EPOCHREALTIME/./}"; }
# within <milliseconds> <command...>: polls the command until it succeeds, at most that long.
within() {
    local until=$(($(now_us) + $1 * 1000))
    shift
    until "$@"; do
        (($(now_us) < until)) || return 1
        sleep 0.05
    done
}

stop_manager() {
    kill "$MANAGER_PID" 2>/dev/null || true
    local _
    for _ in {1..100}; do
        kill -0 "$MANAGER_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$MANAGER_PID" 2>/dev/null || true
    wait "$MANAGER_PID" 2>/dev/null || true
}
