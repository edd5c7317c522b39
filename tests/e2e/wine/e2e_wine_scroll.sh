#!/usr/bin/env bash
# The client area scrolls as a whole under Wine: scroll bars show while a component reaches past
# the client area's right or bottom edge (the picture, or Copy in a narrow window) and go when
# the window is large enough; the wheel and the bars move every component, the buttons too; a
# click on the scrolled picture samples the pixel under the pointer.
source "$(dirname "$0")/lib.sh"
start_display with-wm

# A picture whose every pixel tells where it lies: red and green the low bits of x and y, blue
# 128 plus their high bits, as 16 * (x / 256) + y / 256.
coded() {
    printf '#%02x%02x%02x' $(($1 & 255)) $(($2 & 255)) $((128 + ($1 >> 8) * 16 + ($2 >> 8)))
}
python3 - "$WORK/coded.ppm" <<'PY'
import sys
w, h = 700, 500
with open(sys.argv[1], "wb") as f:
    f.write(b"P6 %d %d 255\n" % (w, h))
    f.write(bytes(v for y in range(h) for x in range(w)
                  for v in (x & 255, y & 255, 128 + (x >> 8) * 16 + (y >> 8))))
PY
convert "$WORK/coded.ppm" BMP3:"$WORK/coded.bmp"
convert "$WORK/coded.ppm" PNG24:"$WORK/coded.png"
make_fixture "$WORK/small.png" 105 105
convert "$WORK/small.png" BMP3:"$WORK/small.bmp"

client_size() { xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}'; }

# picture_origin <window>: sets ORIGIN_X and ORIGIN_Y, where the picture's top-left pixel lies
# in the client area, read off the coded pixel shown at the client area's middle; fails when
# that is no pixel of the picture.
picture_origin() {
    local w h r g b x y
    read -r w h < <(client_size "$1")
    read -r r g b < <(pixel_at "$1" $((w / 2)) $((h / 2)) |
        sed -E 's/#(..)(..)(..)/0x\1 0x\2 0x\3/')
    ((b >= 128)) || return 1
    x=$((r + 256 * ((b - 128) >> 4)))
    y=$((g + 256 * ((b - 128) & 15)))
    ((x < 700 && y < 500)) || return 1
    ORIGIN_X=$((w / 2 - x))
    ORIGIN_Y=$((h / 2 - y))
}

# bars_are <window> <picture> <horizontal> <vertical>: whether each scroll bar shows (1) or not
# (0), with the client area unscrolled. A bar's strip along the bottom or right edge (bars are
# at least 12 pixels thick, and the strips stop short of the corner and the buttons) shows
# what the window shows without it: the picture where the layout puts it, else the form.
bars_are() {
    local w h horizontal=1 vertical=1
    read -r w h < <(client_size "$1")
    shot "$1" "$WORK/bars.png"
    convert -size "${w}x$h" "xc:$(pixel_at "$1" "$(scaled 204)" 2)" "$WORK/$2.png" \
        -geometry "+0+$IMAGE_Y" -composite "$WORK/unscrolled.png"
    strip_as_unscrolled() {
        convert "$WORK/bars.png" -crop "$1" +repage "$WORK/strip.png"
        convert "$WORK/unscrolled.png" -crop "$1" +repage "$WORK/unscrolled-strip.png"
        [[ "$(pixels_differ "$WORK/strip.png" "$WORK/unscrolled-strip.png")" == 0 ]]
    }
    strip_as_unscrolled "$((w - 20))x12+0+$((h - 12))" && horizontal=0
    strip_as_unscrolled "12x$((h - 50))+$((w - 12))+30" && vertical=0
    [[ "$horizontal $vertical" == "$3 $4" ]]
}

# Client sizes and the bars they bring, for the coded picture (700x500 below the buttons) and
# for a picture of Image1's designed size (105x105), Copy reaching to 353.
cases=(
    "coded 1000 800 0 0"
    "coded 1000 300 0 1"
    "coded 600 800 1 0"
    "small 340 400 1 0"
    "small 360 400 0 0"
    "small 340 120 1 1"
)

offer image/bmp "$WORK/coded.bmp"
start_lumvex
win=$(wine_window)
wait_for 20 "the start-up paste" picture_origin "$win"
[[ $ORIGIN_X == 0 ]] || fail "the picture starts at x $ORIGIN_X"
((ORIGIN_Y >= 24 && ORIGIN_Y <= 36)) || fail "the picture starts at y $ORIGIN_Y"
IMAGE_Y=$ORIGIN_Y
wait_for 10 "both bars in the first window" bars_are "$win" coded 1 1

# Scrolling, from the top-left: what it does, where on the client area (from its right and
# bottom edge when negative; a bar is at least 12 pixels thick), the mouse button, and which
# way the picture moves (left, up).
read -r width height < <(client_size "$win")
scrolls=(
    "wheel-down $((width / 2)) $((height / 2)) 5 0 1"
    "bar-page-right -40 -6 1 1 0"
    "bar-arrow-down -6 -40 1 0 1"
)
for scroll in "${scrolls[@]}"; do
    read -r what x y button left up <<<"$scroll"
    ((x >= 0)) || x=$((width + x))
    ((y >= 0)) || y=$((height + y))
    before_x=$ORIGIN_X before_y=$ORIGIN_Y
    click_client "$win" "$x" "$y" "$button"
    moved() {
        picture_origin "$win" &&
            [[ "$((ORIGIN_X < before_x)) $((ORIGIN_Y < before_y))" == "$left $up" ]]
    }
    wait_for 10 "$what to scroll" moved
    ((ORIGIN_X <= before_x && ORIGIN_Y <= before_y)) || fail "$what scrolled back"
done

# Paste went up with the rest: the picture shows where it was.
[[ "$(pixel_at "$win" 3 3)" == "$(coded $((3 - ORIGIN_X)) $((3 - ORIGIN_Y)))" ]] ||
    fail "Paste stayed at the top-left"
# A click samples the picture's pixel under the pointer.
x=$((width / 3)) y=$((height / 3))
click_client "$win" "$x" "$y"
wait_for 10 "the sample" clipboard_text_is "$(coded $((x - ORIGIN_X)) $((y - ORIGIN_Y)))"

for case in "${cases[@]}"; do
    read -r picture w h horizontal vertical <<<"$case"
    if [[ $picture != "${shown:-coded}" ]]; then
        xdotool windowsize "$win" 1000 800
        offer image/bmp "$WORK/$picture.bmp"
        until_shows "$win" "$WORK/$picture.png" press "$win" space # the focus is on Paste
        shown=$picture
    fi
    xdotool windowsize "$win" "$w" "$h"
    wait_for 10 "bars $horizontal $vertical at ${w}x$h with the $picture picture" \
        bars_are "$win" "$picture" "$horizontal" "$vertical"
    if [[ $picture == coded && $horizontal$vertical == 00 ]]; then
        # Without bars the picture is back where the layout puts it.
        { picture_origin "$win" && [[ "$ORIGIN_X $ORIGIN_Y" == "0 $IMAGE_Y" ]]; } ||
            fail "the picture is at $ORIGIN_X,$ORIGIN_Y at ${w}x$h"
    fi
done

close_window "$win"
wait_exit "$LUMVEX_PID" 20
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
echo "PASS"
