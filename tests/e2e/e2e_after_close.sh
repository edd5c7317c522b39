#!/usr/bin/env bash
# Without a clipboard manager, what lumvex placed outlives its window: after Copy and close the
# picture is still pasteable pixel for pixel, served by the windowless process, which ends with
# exit code 0 once another program takes the clipboard. A second lumvex works normally beside
# it, and SIGTERM ends a serving lumvex at once with exit code 0.
source "$(dirname "$0")/lib.sh"
start_display with-wm
make_fixture "$WORK/picture.png" 120 80
printf 'text' >"$WORK/text.txt"
offer image/png "$WORK/picture.png"

start_lumvex
first=$LUMVEX_PID
win=$(wait_window lumvex)
wait_for 10 "the start-up paste" shows "$win" "$WORK/picture.png"
kill "$CLIP_OWNER"
press "$win" Tab Tab Return # Copy
wait_title "$win" "lumvex - Copyed"
close_window "$win"
clipboard_out -t image/png >"$WORK/after-close.png"
[[ "$(pixels_differ "$WORK/after-close.png" "$WORK/picture.png")" == 0 ]] ||
    fail "the copy is not pasteable after the window closed"
kill -0 "$first" || fail "lumvex ended while it held the clipboard"

# A second lumvex pastes the first one's picture at start-up; its first sample takes the
# clipboard, and the first lumvex ends.
start_lumvex
win=$(wait_window lumvex)
wait_for 10 "the second lumvex's start-up paste" shows "$win" "$WORK/picture.png"
click_client "$win" $((IMAGE_X + 15)) $((IMAGE_Y + 15))
wait_for 5 "the second lumvex's sample" clipboard_text_is "#ff0000"
wait_exit "$first" 5
[[ $EXIT_CODE == 0 ]] || fail "the first lumvex ended with $EXIT_CODE"

# The second one keeps its sample's text after its window closes, until SIGTERM.
close_window "$win"
clipboard_text_is "#ff0000" || fail "the sample's text went with the window"
kill -TERM "$LUMVEX_PID"
wait_exit "$LUMVEX_PID" 1
[[ $EXIT_CODE == 0 ]] || fail "SIGTERM ended lumvex with $EXIT_CODE"
echo "PASS"
