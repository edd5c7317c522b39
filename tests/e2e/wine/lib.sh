# Helpers for the end-to-end tests of lumvex.exe under Wine, on top of the Linux ones: each test
# runs the program in its own Wine prefix (hard links to a prepared one) on its own Xvfb.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

source "$(dirname "${BASH_SOURCE[0]}")/private_prefix.sh"

export WINEDEBUG=-all LANG=ja_JP.UTF-8
use_private_prefix "$WORK/wine"

wine_cleanup() {
    wineserver -k 2>/dev/null || true
    cleanup
}
trap wine_cleanup EXIT

# start_lumvex [name]: runs lumvex.exe (as another file name when given) in the background.
start_lumvex() {
    local program=$LUMVEX
    if [[ -n "${1:-}" ]]; then
        program="$WORK/$1"
        cp "$LUMVEX" "$program"
    fi
    wine "$program" >"$WORK/lumvex.log" 2>&1 &
    LUMVEX_PID=$!
    PIDS+=("$LUMVEX_PID")
}

# Wine's windows have no _NET_WM_NAME of their own: the title is WM_NAME.
title_of() { xprop -id "$1" WM_NAME | sed -E 's/^[^"]*"(.*)"$/\1/'; }

# The application window, the program's taskbar entry, has no size: Wine maps it 1x1, titled
# with the application title. The helpers that look for windows by title pass it over.
size_of() { xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'; }
# visible_named <title> <sized|unsized>: the visible windows so titled, of some size or 1x1.
visible_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        if [[ "$(size_of "$id")" == 1x1 ]]; then
            [[ $2 == sized ]] || echo "$id"
        else
            [[ $2 == unsized ]] || echo "$id"
        fi
    done
}
application_window() { visible_named "$1" unsized | head -n 1; }
window_named() { visible_named "$1" sized | head -n 1; }
error_box() { visible_named lumvex sized | grep -vx "$1" | head -n 1 || true; }
# owner_of <window>: the window it is transient for, as 0x... .
owner_of() { xprop -id "$1" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$' || true; }
# Wine keeps a window off the taskbar, as Windows would, by _NET_WM_STATE_SKIP_TASKBAR.
on_taskbar() { ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }

# wine_window: the main window, once it shows (the first start in a prefix takes a while).
wine_window() { wait_window lumvex 90; }

# The Windows colour chooser, once it shows (its title is the system's, in Japanese here):
# red, green and blue typed into its fields, then OK.
choose_in_chooser() {
    local chooser="" deadline
    deadline=$(deadline_after 30)
    until [[ -n "$chooser" ]]; do
        ((SECONDS < deadline)) || fail "no colour chooser"
        chooser=$(xdotool search --onlyvisible --name '^色$' 2>/dev/null | head -n 1 || true)
        [[ -n "$chooser" ]] || sleep 0.1
    done
    # The focus starts in the red field; Tab goes on to green, then blue.
    xdotool windowactivate --sync "$chooser" key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key --clearmodifiers Tab ctrl+a
    xdotool type --delay 30 "$2"
    xdotool key --clearmodifiers Tab ctrl+a
    xdotool type --delay 30 "$3"
    xdotool key --clearmodifiers Return
}

# box_after_paste <window>: Paste in the window, then a while for the stop box to show; for
# wait_for, which pastes again while the paste still finds the clipboard's former content.
box_after_paste() {
    press "$1" space
    for _ in $(seq 50); do
        error_box_shows "$1" && return 0
        sleep 0.1
    done
    return 1
}

# box_text: what the stop box (titled "lumvex") says, read from its message control.
box_text() { peer box-text lumvex | sed -n 's/^text: //p'; }

# error_box_text_shot <box> <file>: the box's message line, where the text is drawn.
error_box_text_shot() {
    import -window "$1" "$WORK/box.png"
    convert "$WORK/box.png" -crop "x24+48+14" +repage "$2"
}

# scaled <designed>: a designed position on the screen, scaled as the form scales its layout;
# the scale is read off where Image1 (designed top 24) shows, so `shows` must have run.
scaled() { echo $(($1 * IMAGE_Y / 24)); }

# pixel_at <window> <x> <y>: the colour shown there, as #rrggbb.
pixel_at() {
    shot "$1" "$WORK/window.png"
    convert "$WORK/window.png" -format "#%[hex:p{$2,$3}]" info: | tr 'A-F' 'a-f'
}

# swatch_is <window> <#rrggbb>: the swatch (16x16 at 80,4) shows the colour at its middle.
swatch_is() { [[ "$(pixel_at "$1" "$(scaled 88)" "$(scaled 12)")" == "$2" ]]; }

# until_shows <window> <expected image> <command...>: Wine takes another program's new clipboard
# content over a moment after it appears, so a paste may still find the old one: the command
# (a paste, which may be repeated) runs until the picture shows.
until_shows() {
    local win=$1 expected=$2 deadline
    deadline=$(deadline_after 30)
    shift 2
    until shows "$win" "$expected"; do
        ((SECONDS < deadline)) || fail "$expected never showed"
        "$@"
        sleep 0.5
    done
}

# readout_right_edge <window>: the right edge of the readout's text (Label1 at 101,5): the
# last column with dark pixels on its rows between the swatch and Replace.
readout_right_edge() {
    shot "$1" "$WORK/window.png"
    convert "$WORK/window.png" -crop "$(scaled 107)x$(scaled 12)+$(scaled 100)+$(scaled 5)" \
        +repage -threshold 50% -negate -trim -format '%[fx:page.x+w]' info:
}

# `shows` finds the picture by its #123456 marker; a test whose pictures cannot hold that colour
# (16 bits a pixel cannot) names its marker's colour in MARKER.
eval "linux_$(declare -f marker_origin)"
marker_origin() { linux_marker_origin "$1" "${MARKER:-$2}"; }

# peer <command> [arguments...]: clipboard_peer.exe, a Windows program's side of the system
# clipboard (its commands: tests/win32/clipboard_peer.cpp), in the test's prefix; prints its
# lines. A read waits for the clipboard's owner, so the wait is bounded.
peer() { timeout $((10 * E2E_PATIENCE)) wine "${CLIPBOARD_PEER:?path to clipboard_peer.exe}" "$@"; }

# start_peer <command> [arguments...]: a peer that stays (it owns the clipboard or holds it
# open), in the background, once it has printed "ready"; sets PEER_PID and PEER_OUT, the file
# its lines go to.
PEER_COUNT=0
start_peer() {
    PEER_OUT="$WORK/peer-$((++PEER_COUNT)).out"
    wine "${CLIPBOARD_PEER:?path to clipboard_peer.exe}" "$@" >"$PEER_OUT" &
    PEER_PID=$!
    PIDS+=("$PEER_PID")
    wait_for 30 "clipboard_peer $1" peer_ready "$PEER_PID" "$PEER_OUT"
}
# peer_ready <pid> <lines>: the peer has printed "ready"; the test fails should it have ended.
peer_ready() {
    grep -qx ready "$2" && return 0
    kill -0 "$1" 2>/dev/null || fail "clipboard_peer ended before it was ready: $(cat "$2")"
    return 1
}

# peer_unicode_is <text>: a Windows program reads the text as the clipboard's CF_UNICODETEXT.
peer_unicode_is() { [[ "$(peer read-text | grep '^unicode: ' || true)" == "unicode: $1" ]]; }

# format_names <peer read's lines>: the formats offered, in the order the clipboard lists them,
# by name where the tests know them ("PNG" by the number the peer names it by).
format_names() {
    local png number names=()
    png=$(sed -n 's/^png-format: //p' "$1")
    for number in $(sed -n 's/^formats://p' "$1"); do
        case $number in
        2) names+=(CF_BITMAP) ;;
        8) names+=(CF_DIB) ;;
        9) names+=(CF_PALETTE) ;;
        13) names+=(CF_UNICODETEXT) ;;
        17) names+=(CF_DIBV5) ;;
        "$png") names+=(PNG) ;;
        *) names+=("$number") ;;
        esac
    done
    echo "${names[*]}"
}
