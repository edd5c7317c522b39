#!/usr/bin/env bash
# Large pictures from a Windows program: one of 12000x12000 pastes (the 32-bit program has the
# address space for it and its copies); one 40000 pixels wide is sampled right where the
# pointer is, beyond the 32767 pixels a mouse message can carry.
source "$(dirname "$0")/lib.sh"
start_display with-wm

# sample_is <window> <x> <y> <#rrggbb>: a click at the client position samples that colour,
# as the text the sample leaves on the clipboard tells.
sample_is() {
    click_client "$1" "$2" "$3"
    wait_for 10 "the sample's text $4" peer_text_is "unicode: $4"
}
peer_text_is() { [[ "$(peer read-text | grep '^unicode:' | tr -d '\r')" == "$1" ]]; }

write_rectangle_bmp() { "$(dirname "$0")/write_rectangle_bmp.py" "$@"; }

# Red from (10,10) on; the top-left corner and the rest light.
write_rectangle_bmp "$WORK/large.bmp" 12000 12000 f0e0d0 ff0000 10 10 4000 6000
peer place-dib "$WORK/large.bmp"
rm "$WORK/large.bmp"
start_lumvex
win=$(wine_window)
no_error_box "$win" || fail "the large picture was refused"
# 50 is inside the picture (Image1 starts at 24 when laid out as designed, later when scaled).
sample_is "$win" 50 80 "#ff0000"
sample_is "$win" 5 50 "#f0e0d0"
close_window "$win"
wait_exit "$LUMVEX_PID" 20

# Red up to column 38999, blue from there to the right edge (39999).
write_rectangle_bmp "$WORK/wide.bmp" 40000 40 ff0000 0000ff 39000 0 39999 39
peer place-dib "$WORK/wide.bmp"
start_lumvex
win=$(wine_window)
peer scroll-right-end lumvex
read -r client_width < <(xwininfo -id "$win" | awk '/^  Width:/ {print $2}')
# The client area's right part shows the picture's last columns now.
sample_is "$win" $((client_width - 40)) 50 "#0000ff"
close_window "$win"
wait_exit "$LUMVEX_PID" 20
echo "PASS"
