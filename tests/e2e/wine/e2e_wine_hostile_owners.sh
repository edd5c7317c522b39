#!/usr/bin/env bash
# Windows programs that misbehave as clipboard owners, with lumvex.exe beside them:
# - one announces a bitmap and never renders it: a Paste ends by itself with the box for
#   clipboard data that cannot be fetched, the window repainting and moving while it waits,
#   the picture unchanged; once that owner is gone, Paste works again;
# - one holds the clipboard open: a Paste shows the same box, the picture unchanged; once it
#   lets go, Paste works again;
# - closed while a Paste waits for the first, the program ends, showing no box.
# The boxes say what a bitmap that cannot be read says.
source "$(dirname "$0")/lib.sh"
start_display with-wm
make_fixture "$WORK/first.png" 60 50
convert "$WORK/first.png" -fill '#22aa66' -opaque '#f0e0d0' "$WORK/second.png"
convert "$WORK/first.png" -fill '#aa22cc' -opaque '#f0e0d0' "$WORK/third.png"
for picture in first second third; do
    convert "$WORK/$picture.png" BMP3:"$WORK/$picture.bmp"
done
printf 'BM and then nothing a bitmap has' >"$WORK/broken.bmp"

peer_said() { grep -q "^$1" "$PEER_OUT"; }
stop_peer() {
    kill "$PEER_PID"
    wait "$PEER_PID" 2>/dev/null || true
}

# paste_fails <win> <box text shot>: a Paste shows the stop box; its text is shot, then it is
# closed and the window shows the picture it showed.
paste_fails() {
    press "$1" space
    wait_for 90 "the stop box" error_box_shows "$1"
    local box
    box=$(error_box "$1")
    error_box_text_shot "$box" "$2"
    press "$box" Return
    wait_for 10 "the box to close" no_error_box "$1"
    [[ "$(title_of "$1")" == lumvex ]] || fail "title '$(title_of "$1")'"
}

peer place-dib "$WORK/first.bmp"
start_lumvex
win=$(wine_window)
wait_for 20 "the start-up paste" shows "$win" "$WORK/first.png"

# An owner that never renders: while the Paste waits, the window moves, and repaints once a
# window that covered it has gone.
start_peer never-render
press "$win" space
wait_for 30 "the owner to be asked" peer_said "asked:"
xdotool windowmove --sync "$win" 300 240
read -r cover_x cover_y < <(client_origin "$win")
xmessage -geometry "200x150+$cover_x+$cover_y" "covering lumvex" &
cover=$!
PIDS+=("$cover")
wait_for 10 "the cover" window_named xmessage
kill "$cover"
wait_for 10 "the picture repainted while the paste waits" shows "$win" "$WORK/first.png"
no_error_box "$win" || fail "the paste gave up at once"
wait_for 90 "the stop box" error_box_shows "$win"
box=$(error_box "$win")
error_box_text_shot "$box" "$WORK/never-rendered.png"
press "$box" Return
wait_for 10 "the box to close" no_error_box "$win"
shows "$win" "$WORK/first.png" || fail "the picture changed"
stop_peer
# The clipboard is free again once lumvex's read has seen its owner go.
wait_for 30 "the clipboard to be free" peer place-dib "$WORK/second.bmp"
until_shows "$win" "$WORK/second.png" press "$win" space

# An owner that holds the clipboard open.
start_peer hold-open "$WORK/third.bmp"
paste_fails "$win" "$WORK/held-open.png"
shows "$win" "$WORK/second.png" || fail "the picture changed"
stop_peer
until_shows "$win" "$WORK/third.png" press "$win" space

# What a bitmap that cannot be read shows.
offer image/bmp "$WORK/broken.bmp"
paste_fails "$win" "$WORK/unreadable.png"
for shot in never-rendered held-open; do
    [[ "$(pixels_differ "$WORK/$shot.png" "$WORK/unreadable.png")" == 0 ]] ||
        fail "the $shot box says something else"
done

# Closed while a Paste waits for an owner that never renders: the program ends, no box shown.
start_peer never-render
press "$win" space
wait_for 30 "the owner to be asked" peer_said "asked:"
close_window "$win"
wait_exit "$LUMVEX_PID" 20
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
echo "PASS"
