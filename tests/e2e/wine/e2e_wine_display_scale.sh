#!/usr/bin/env bash
# lumvex.exe at 96, 120, 144 and 192 dpi (Wine's LogPixels): the frame, the font and the
# components scale together, every button inside the window at its designed place, scaled;
# the picture is shown one picture pixel per screen pixel, and a click samples the pixel under
# the pointer, on either side of a colour edge.
source "$(dirname "$0")/lib.sh"
start_display with-wm
make_fixture "$WORK/picture.png" 120 90
convert "$WORK/picture.png" BMP3:"$WORK/picture.bmp"

# The designed layout at 96 dpi: each button's left edge and width, and the frame's size.
declare -A designed_left=([Paste]=0 [Replace]=208 [Copy]=283)
designed_frame_width=435

# bounds_of <layout> <nth button>: its left, top, width and height.
bounds_of() { grep '^child: Button ' "$1" | sed -n "$2p" | cut -d' ' -f3-; }

check_layout() {
    local dpi=$1 layout="$WORK/layout-$1.txt" client_width client_height n=0 name
    peer layout lumvex >"$layout"
    read -r client_width client_height < <(grep '^client:' "$layout" | cut -d' ' -f2-)
    # The frame scales with the screen: its client area is the designed frame's at this scale,
    # less the borders.
    ((client_width * 96 > (designed_frame_width - 40) * dpi)) ||
        fail "$dpi dpi: the client area is $client_width wide"
    # The buttons in z-order (first in Tab order on top): Paste, Replace, Copy.
    local scale_x100=""
    for name in Paste Replace Copy; do
        local left top width height
        n=$((n + 1))
        read -r left top width height < <(bounds_of "$layout" "$n")
        ((left + width <= client_width && top + height <= client_height)) ||
            fail "$dpi dpi: $name at $left,$top ${width}x$height lies outside ${client_width}x$client_height"
        ((designed_left[$name] == 0)) && { ((left == 0)) || fail "$dpi dpi: Paste at $left"; continue; }
        local ratio=$((left * 100 / designed_left[$name]))
        # One scale for every component, near the screen's.
        [[ -z $scale_x100 ]] && scale_x100=$ratio
        ((ratio - scale_x100 <= 1 && scale_x100 - ratio <= 1)) ||
            fail "$dpi dpi: $name scaled by $ratio/100, Replace by $scale_x100/100"
        ((ratio * 96 >= dpi * 80 && ratio * 96 <= dpi * 125)) ||
            fail "$dpi dpi: the layout scaled by $ratio/100"
    done
    # Paste's last rows cover Image1's first (one row at the design's scale, more above it).
    local paste_bottom image_top
    paste_bottom=$(bounds_of "$layout" 1 | awk '{print $2 + $4}')
    image_top=$(grep '^child: TImage ' "$layout" | awk '{print $4}' | sort -n | tail -n 1)
    COVERED_ROWS=$((paste_bottom - image_top))
    echo "$dpi dpi: client ${client_width}x$client_height, buttons at $(grep '^child: Button ' "$layout" | cut -d' ' -f3 | tr '\n' ' ')" >&2
}

for dpi in 96 120 144 192; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    offer image/bmp "$WORK/picture.bmp" # the last round's samples replaced it
    start_lumvex
    win=$(wine_window)
    check_layout "$dpi"
    # Paste (its top-left corner at any scale) until the picture shows.
    until_shows "$win" "$WORK/picture.png" click_client "$win" 10 10
    # The red rectangle ends at column 40 of the picture; the background starts at 41.
    click_client "$win" $((IMAGE_X + 40)) $((IMAGE_Y + 20))
    wait_for 10 "a red sample at $dpi dpi" clipboard_text_is "#ff0000"
    click_client "$win" $((IMAGE_X + 41)) $((IMAGE_Y + 20))
    wait_for 10 "a background sample at $dpi dpi" clipboard_text_is "#f0e0d0"
    close_window "$win"
    wait_exit "$LUMVEX_PID" 20
    [[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE at $dpi dpi"
done
echo "PASS"
