#!/usr/bin/env bash
# lumvex.exe's window: titled "lumvex", Image1 where the layout puts it, the buttons answering
# at their places, the keyboard focus starting on Paste and going round Paste, Replace and Copy
# with Tab, Shift+Tab and the arrows, Space and Enter pressing; exit code 0 after closing.
# The application window (the program run as Tinted.exe): no size, at the screen's centre,
# titled "Tinted" whatever the main window's caption, with the main window's icon, the one
# taskbar entry; it owns the main window.
source "$(dirname "$0")/lib.sh"
start_display with-wm
make_fixture "$WORK/first.png" 60 50
convert "$WORK/first.png" BMP3:"$WORK/first.bmp"
convert "$WORK/first.png" -fill '#00ff00' -opaque '#f0e0d0' "$WORK/second.png"
convert "$WORK/second.png" BMP3:"$WORK/second.bmp"
offer image/bmp "$WORK/first.bmp"

start_lumvex Tinted.exe
win=$(wine_window)
[[ "$(title_of "$win")" == lumvex ]] || fail "title is '$(title_of "$win")'"
app=$(application_window Tinted)
[[ -n "$app" ]] || fail "no application window titled Tinted"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[[ "$(client_origin "$app")" == "$((screen_width / 2)) $((screen_height / 2))" ]] ||
    fail "the application window is at $(client_origin "$app")"
icon_of() { xprop -id "$1" -notype 32c _NET_WM_ICON | cut -d= -f2; }
[[ -n "$(icon_of "$app")" && "$(icon_of "$app")" == "$(icon_of "$win")" ]] ||
    fail "the application window has not the program's icon"
[[ "$(owner_of "$win")" == "$(printf '0x%x' "$app")" ]] ||
    fail "the main window's owner is '$(owner_of "$win")'"
on_taskbar "$app" || fail "the application window is not on the taskbar"
! on_taskbar "$win" || fail "the main window is on the taskbar"
wait_for 20 "the start-up paste" shows "$win" "$WORK/first.png"
[[ $IMAGE_X == 0 ]] || fail "Image1 starts at x $IMAGE_X"
((IMAGE_Y >= 24 && IMAGE_Y <= 36)) || fail "Image1 starts at y $IMAGE_Y"

# Focus on Paste: Space pastes.
offer image/bmp "$WORK/second.bmp"
until_shows "$win" "$WORK/second.png" press "$win" space
# Tab twice: Copy.
press "$win" Tab Tab space
wait_title "$win" "lumvex - Copyed"
# Right from Copy wraps round to Paste; Enter pastes.
offer image/bmp "$WORK/first.bmp"
press "$win" Right
until_shows "$win" "$WORK/first.png" press "$win" Return
# Shift+Tab from Paste wraps round to Copy, Left goes back to Replace: the chooser opens.
press "$win" shift+Tab Left space
choose_in_chooser 1 2 3
wait_title "$win" "brenip - OK"

# The buttons at their places: a click on Paste's middle pastes.
offer image/bmp "$WORK/second.bmp"
until_shows "$win" "$WORK/second.png" click_client "$win" "$(scaled 37)" "$(scaled 12)"
click_client "$win" "$(scaled 318)" "$(scaled 12)"
wait_title "$win" "lumvex - Copyed"
[[ "$(title_of "$app")" == Tinted ]] || fail "the taskbar entry reads '$(title_of "$app")'"

close_window "$win"
wait_exit "$LUMVEX_PID" 20
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
echo "PASS"
