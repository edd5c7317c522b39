#!/usr/bin/env bash
# The whole round under Wine: the start-up paste takes a picture from an X program offering
# image/bmp, pixel for pixel; a click samples (readout, swatch, "#rrggbb" for X programs); Replace
# through the system's colour chooser sets its titles and recolours exactly the sampled pixels;
# Copy gives X programs the result pixel for pixel, also after lumvex.exe has ended.
source "$(dirname "$0")/lib.sh"
start_display with-wm
make_fixture "$WORK/picture.png" 120 90
convert "$WORK/picture.png" BMP3:"$WORK/picture.bmp"
convert "$WORK/picture.png" -fill '#0000ff' -opaque '#ff0000' "$WORK/replaced.png"
offer image/bmp "$WORK/picture.bmp"

start_lumvex
win=$(wine_window)
wait_for 20 "the start-up paste" shows "$win" "$WORK/picture.png"
xprop -id "$win" -spy WM_NAME >"$WORK/titles.log" 2>/dev/null &
PIDS+=($!)

# The red rectangle at (10..40, 10..45) of the picture. The readout grows from "RGB:" to
# "RGB:255,0,0", to the right.
readout_before=$(readout_right_edge "$win")
click_client "$win" $((IMAGE_X + 20)) $((IMAGE_Y + 20))
wait_for 10 "the sample's text" clipboard_text_is "#ff0000"
wait_for 10 "the swatch" swatch_is "$win" "#ff0000"
readout_grew() { (($(readout_right_edge "$win") > readout_before * 2)); }
wait_for 10 "the readout" readout_grew

press "$win" Tab space
choose_in_chooser 0 0 255
wait_title "$win" "brenip - OK"
wait_for 10 "the recoloured picture" shows "$win" "$WORK/replaced.png"
# The scan takes milliseconds, so the X property is read after both titles were set: two
# changes ("brenip - 0%", then "brenip - OK") after the first title.
[[ $(grep -c . "$WORK/titles.log") == 3 ]] || fail "titles: $(cat "$WORK/titles.log")"

press "$win" Tab space
wait_title "$win" "lumvex - Copyed"
copied_matches() {
    clipboard_out -t image/bmp >"$WORK/copied.bmp" &&
        [[ "$(pixels_differ "$WORK/copied.bmp" "$WORK/replaced.png")" == 0 ]]
}
wait_for 10 "the copy" copied_matches

close_window "$win"
wait_exit "$LUMVEX_PID" 20
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
copied_matches || fail "the copy went with lumvex.exe"
echo "PASS"
