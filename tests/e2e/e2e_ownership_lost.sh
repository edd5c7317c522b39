#!/usr/bin/env bash
# A Copy that does not get the clipboard says so. lumvex is stopped while the user clicks Copy
# and another program then takes the clipboard; the click is older than that program's copy,
# so the X server refuses lumvex the clipboard: the error box, the title unchanged, and the
# other program's content stays.
source "$(dirname "$0")/lib.sh"
start_display with-wm
make_fixture "$WORK/picture.png" 120 80
printf 'the later copy' >"$WORK/text.txt"
offer image/png "$WORK/picture.png"
start_lumvex
win=$(wait_window lumvex)
wait_for 10 "the start-up paste" shows "$win" "$WORK/picture.png"
kill "$CLIP_OWNER"
press "$win" Tab Tab # the focus on Copy
copy_outrun "$win" "$WORK/text.txt"
echo "PASS"
