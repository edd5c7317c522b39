#!/usr/bin/env bash
# A GTK 3 program on both ends, with a picture that has an alpha channel: lumvex pastes what
# GTK offers (every format gdk-pixbuf writes), shows and samples its stored colours, Replace
# recolours them and leaves the alpha alone, and Copy gives GTK back exactly the colours and
# the original alpha.
source "$(dirname "$0")/lib.sh"
start_display with-wm
peer() { /usr/bin/python3 "$(dirname "$0")/gtk_peer.py" "$@"; }
make_fixture "$WORK/opaque.png" 120 80
add_alpha "$WORK/opaque.png" "$WORK/picture.png"
convert "$WORK/picture.png" -alpha off "$WORK/as-drawn.png"

peer own "$WORK/picture.png" &
PIDS+=($!)
wait_for 10 "GTK to own the clipboard" clipboard_has image/png
start_lumvex
win=$(wait_window lumvex)
wait_for 10 "the picture on screen, alpha ignored" shows "$win" "$WORK/as-drawn.png"

# A red pixel in the opaque third, then one in the transparent third: both read red.
click_client "$win" $((IMAGE_X + 15)) $((IMAGE_Y + 15))
wait_for 5 "the sample in the opaque third" clipboard_text_is "#ff0000"
click_client "$win" $((IMAGE_X + 80)) $((IMAGE_Y + 53))
wait_for 5 "the sample in the transparent third" clipboard_text_is "#ff0000"

press "$win" Tab Return # Replace
choose_in_dialog "#00ff00"
wait_title "$win" "brenip - OK"
press "$win" Tab Return # Copy
wait_title "$win" "lumvex - Copyed"
peer read "$WORK/copied.png"
recoloured_keeping_alpha "$WORK/picture.png" '#ff0000' '#00ff00' "$WORK/expected.png"
same_colours_and_alpha "$WORK/copied.png" "$WORK/expected.png" || fail "GTK read another picture"
identify -format '%[channels]' "$WORK/copied.png" | grep -q a || fail "the copy lost its alpha"
echo "PASS"
