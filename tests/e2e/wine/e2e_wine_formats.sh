#!/usr/bin/env bash
# Pictures that are not true colour: a two-colour and a 16-colour palette picture offered by an
# X program as image/bmp paste pixel for pixel, and Copy gives them back pixel for pixel. Wine
# hands a Windows program such a picture as a CF_BITMAP of the display's depth, without
# CF_PALETTE, so both come back to X as 32-bit pictures (see the README).
source "$(dirname "$0")/lib.sh"
start_display with-wm
# Two colours, the marker's and white; the marker's colour stays in the bottom rows.
convert -size 48x40 xc:white -fill '#123456' -draw 'rectangle 0,30 9,39' \
    -draw 'line 20,39 47,39' -type palette BMP3:"$WORK/two-colour.bmp"
convert -size 48x40 xc:'#336699' -fill '#ffcc00' -draw 'rectangle 5,5 20,20' \
    -fill '#118833' -draw 'rectangle 25,20 35,28' -fill '#ee2277' -draw 'point 1,1' \
    -fill '#123456' -draw 'rectangle 0,30 9,39' -type palette BMP3:"$WORK/palette.bmp"
[[ "$(identify -format '%z' "$WORK/two-colour.bmp")" == 1 ]] || fail "fixture is not 1-bit"
[[ "$(identify -format '%z' "$WORK/palette.bmp")" == 4 ]] || fail "fixture is not 4-bit"

copied_is() {
    clipboard_out -t image/bmp >"$WORK/copied.bmp" &&
        [[ "$(pixels_differ "$WORK/copied.bmp" "$1")" == 0 ]]
}

start_lumvex
win=$(wine_window)
for picture in two-colour palette; do
    convert "$WORK/$picture.bmp" "PNG24:$WORK/$picture.png"
    offer image/bmp "$WORK/$picture.bmp"
    until_shows "$win" "$WORK/$picture.png" press "$win" space # the focus is on Paste
    press "$win" Tab Tab space
    wait_title "$win" "lumvex - Copyed"
    wait_for 10 "the $picture copy" copied_is "$WORK/$picture.png"
    echo "$picture: copied back with $(od -An -tu2 -j28 -N2 "$WORK/copied.bmp" | tr -d ' ') bits a pixel"
    press "$win" Tab # back to Paste
done

close_window "$win"
wait_exit "$LUMVEX_PID" 20
echo "PASS"
