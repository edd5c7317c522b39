#!/usr/bin/env bash
# Failures under Wine: a bitmap that cannot be read shows the stop box, captioned "lumvex", with
# the Japanese message drawn in a Japanese font (not as empty boxes). At start-up the program
# then ends with exit code 1; from Paste the window goes on, unchanged, the box owned by the
# application window and off the taskbar.
source "$(dirname "$0")/lib.sh"
start_display with-wm
printf 'BM and then nothing a bitmap has' >"$WORK/broken.bmp"
make_fixture "$WORK/picture.png" 60 50
convert "$WORK/picture.png" BMP3:"$WORK/picture.bmp"

# startup_box <shot>: lumvex.exe started on the broken bitmap; its stop box is captured into
# the file, then closed with Enter; sets EXIT_CODE.
startup_box() {
    offer image/bmp "$WORK/broken.bmp"
    start_lumvex
    # No main window shows: the only window titled "lumvex" is the box.
    wait_for 90 "the start-up stop box" error_box_shows none
    local box
    box=$(error_box none)
    [[ "$(title_of "$box")" == lumvex ]] || fail "box caption '$(title_of "$box")'"
    shot "$box" "$WORK/box.png"
    convert "$WORK/box.png" -crop "+44+0" -trim +repage "$1" # the text, right of the icon
    press "$box" Return
    wait_exit "$LUMVEX_PID" 20
}

startup_box "$WORK/with-font.png"
[[ $EXIT_CODE == 1 ]] || fail "exit code $EXIT_CODE after a failed start"

# The same box where no Japanese font is linked and the locale is not Japanese draws empty boxes
# for the Japanese characters; the text drawn with the font differs from that.
for face in "MS Shell Dlg" "Tahoma" "MS UI Gothic"; do
    wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /f >/dev/null 2>&1
done
wineserver -w
LANG=C.UTF-8 startup_box "$WORK/without-font.png"
[[ "$(pixels_differ "$WORK/with-font.png" "$WORK/without-font.png")" != 0 ]] ||
    fail "the message looks the same without a Japanese font"

# From Paste: the box, then the window goes on with its picture.
offer image/bmp "$WORK/picture.bmp"
start_lumvex
win=$(wine_window)
wait_for 20 "the start-up paste" shows "$win" "$WORK/picture.png"
offer image/bmp "$WORK/broken.bmp"
wait_for 30 "a failing paste" box_after_paste "$win"
# The box belongs to the application window, like the main window, and stays off the taskbar.
box=$(error_box "$win")
[[ "$(owner_of "$box")" == "$(printf '0x%x' "$(application_window lumvex)")" ]] ||
    fail "the box's owner is '$(owner_of "$box")'"
! on_taskbar "$box" || fail "the box is on the taskbar"
press "$box" Return
wait_for 10 "the box to close" no_error_box "$win"
[[ "$(title_of "$win")" == lumvex ]] || fail "title '$(title_of "$win")'"
shows "$win" "$WORK/picture.png" || fail "the picture changed"
close_window "$win"
wait_exit "$LUMVEX_PID" 20
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
echo "PASS"
