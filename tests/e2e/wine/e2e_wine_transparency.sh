#!/usr/bin/env bash
# Pictures with alpha between lumvex.exe and Windows programs:
# - a PNG file placed under "PNG" pastes; its alpha plays no part in how it is drawn, so the
#   colours show as stored. Copy gives Windows programs "PNG" and CF_DIBV5 holding every pixel's
#   colour and alpha as pasted (straight, not premultiplied: the transparent pixels keep their
#   colours), and CF_DIB holding the colours;
# - Replace recolours the sampled colour wherever it is stored, half transparent or clear, and
#   each pixel keeps its alpha;
# - offered "PNG" beside CF_DIBV5 (another picture), as browsers place a picture, lumvex takes
#   the PNG; a CF_DIBV5 with alpha alone comes back with its alpha;
# - a PNG that claims 1000000x1000000 pixels (4 TB: more than any machine holds, also for the
#   64-bit program) shows the stop box saying the system is out of resources; one cut short in
#   its pixel data, or a bitmap that cannot be read, the box saying the data is unsupported (its
#   text read from its message control); each time the picture stays and the next paste works.
# Each case prints a line (formats placed, read and copied, alpha seen) for the record.
source "$(dirname "$0")/lib.sh"
start_display with-wm

# picture <name> <background>: the fixture on the background, with add_alpha's thirds (opaque,
# half transparent, clear), as <name>.png, as a BMP file with a BITMAPV5HEADER (<name>.bmp), and
# as it is drawn (<name>-drawn.png: the colours as stored).
picture() {
    make_fixture "$WORK/opaque.png" 120 90
    convert "$WORK/opaque.png" -fill "$2" -opaque '#f0e0d0' "$WORK/background.png"
    add_alpha "$WORK/background.png" "$WORK/$1.png"
    convert "$WORK/$1.png" BMP:"$WORK/$1.bmp"
    convert "$WORK/$1.png" -alpha off "$WORK/$1-drawn.png"
}
picture first '#f0e0d0'
picture second '#22aa66'
picture third '#aa22cc'
picture fourth '#2266aa'
# The red circle's pixels span all three thirds; this one is half transparent.
red_x=74 red_y=60
recoloured_keeping_alpha "$WORK/first.png" '#ff0000' '#00ff00' "$WORK/recoloured.png"
convert "$WORK/recoloured.png" -alpha off "$WORK/recoloured-drawn.png"

# png_altered <picture.png> <out> <WxH | cut>: the PNG file with its IHDR claiming another size
# (its CRC made right again, so that only the size is wrong), or cut off in the middle of its
# first IDAT chunk.
png_altered() {
    python3 - "$@" <<'PYTHON'
import struct, sys, zlib
source, out, how = sys.argv[1:]
data = bytearray(open(source, "rb").read())
if how == "cut":
    offset = 8  # past the signature: chunks of length, type, data, CRC
    while data[offset + 4 : offset + 8] != b"IDAT":
        offset += 12 + struct.unpack_from(">I", data, offset)[0]
    del data[offset + 8 + struct.unpack_from(">I", data, offset)[0] // 2 :]
else:
    # IHDR comes first: its width and height open its data, at 16; its CRC follows at 29.
    struct.pack_into(">II", data, 16, *map(int, how.split("x")))
    struct.pack_into(">I", data, 29, zlib.crc32(data[12:29]))
open(out, "wb").write(data)
PYTHON
}
png_altered "$WORK/second.png" "$WORK/oversized.png" 1000000x1000000
png_altered "$WORK/second.png" "$WORK/cut.png" cut
printf 'BM and then nothing a bitmap has' >"$WORK/broken.bmp"

same_colours() {
    convert "$1" -alpha off "$WORK/a-colours.png"
    convert "$2" -alpha off "$WORK/b-colours.png"
    [[ "$(pixels_differ "$WORK/a-colours.png" "$WORK/b-colours.png")" == 0 ]]
}
# alpha_levels <picture>: the alpha values its pixels hold, as "0,128,255"; "none" without alpha.
alpha_levels() {
    if [[ "$(identify -format '%[channels]' "$1")" != *a ]]; then
        echo none
        return
    fi
    convert "$1" -alpha extract -depth 8 -format '%c' histogram:info:- |
        sed -En 's/.*gray\(([0-9]+)\).*/\1/p' | sort -n | paste -sd,
}

# copy_back <tabs>: Copy (the focus moved on from where it is by that many Tabs), over a text
# placed before it, so that what the peer reads can only be Copy's picture; the peer's lines in
# read.out, the pictures in copied.bmp (CF_DIB), copied.png ("PNG") and copied-v5.bmp
# (CF_DIBV5). The focus goes on to Paste.
copied_back() {
    peer read "$WORK/copied.bmp" >"$WORK/read.out" && grep -q '^dib: ' "$WORK/read.out"
}
place_text() { peer place-text "$1" >/dev/null; }
copy_back() {
    rm -f "$WORK"/copied*
    wait_for 10 "the text before Copy" place_text "no picture"
    local keys=()
    for _ in $(seq "$1"); do keys+=(Tab); done
    press "$win" "${keys[@]}" space
    wait_title "$win" "lumvex - Copyed"
    wait_for 10 "the copy" copied_back
    press "$win" Tab
}

# copy_holds <case> <picture>: what copy_back read holds the picture: "PNG" and CF_DIBV5 (32 bits,
# alpha in the top byte) in colours and alpha, CF_DIB in colours. Prints the case's line.
copy_holds() {
    local offered dibv5
    offered=$(format_names "$WORK/read.out")
    grep -q '^png: ' "$WORK/read.out" || fail "$1: Copy offers no PNG ($offered)"
    dibv5=$(grep '^dibv5: ' "$WORK/read.out" || true)
    [[ $dibv5 == "dibv5: 120x90 32 alpha-mask=0xff000000" ]] ||
        fail "$1: Copy's CF_DIBV5 is '$dibv5' ($offered)"
    same_colours_and_alpha "$WORK/copied.png" "$2" || fail "$1: the copied PNG differs"
    same_colours_and_alpha "$WORK/copied-v5.bmp" "$2" || fail "$1: the copied CF_DIBV5 differs"
    same_colours "$WORK/copied.bmp" "$2" || fail "$1: the copied CF_DIB's colours differ"
    echo "$1 | copy offers $offered | PNG alpha $(alpha_levels "$WORK/copied.png")" \
        "| CF_DIBV5 alpha $(alpha_levels "$WORK/copied-v5.bmp") (${dibv5#dibv5: })"
}

# paste_until_one_of <picture-drawn.png...>: Paste, again until one of the pictures shows (Wine
# may hand another program's new content over a moment late); sets SHOWN to it.
paste_until_one_of() {
    local deadline
    deadline=$(deadline_after 30)
    while ((SECONDS < deadline)); do
        press "$win" space
        sleep 0.5
        for SHOWN in "$@"; do
            shows "$win" "$SHOWN" && return 0
        done
    done
    fail "none of $* showed"
}

# paste_fails <message>: Paste, again until the stop box shows; it must say the message (the
# program's text with its full stop), then it is closed: the window is titled as before.
paste_fails() {
    local title box said
    title=$(title_of "$win")
    wait_for 30 "the stop box" box_after_paste "$win"
    box=$(error_box "$win")
    said=$(box_text) || fail "the stop box could not be read"
    [[ $said == "$1" ]] || fail "the stop box says '$said', not '$1'"
    press "$box" Return
    wait_for 10 "the box to close" no_error_box "$win"
    [[ "$(title_of "$win")" == "$title" ]] || fail "the title became '$(title_of "$win")'"
}

start_lumvex
win=$(wine_window)

# A PNG file alone.
peer place-png "$WORK/first.png" >/dev/null
paste_until_one_of "$WORK/first-drawn.png"
copy_back 2
copy_holds "placed PNG, pasted it" "$WORK/first.png"

# Replace at a half-transparent red pixel: every red pixel turns green, each keeping its alpha.
click_client "$win" $((IMAGE_X + red_x)) $((IMAGE_Y + red_y))
wait_for 10 "the sample's text" peer_unicode_is "#ff0000"
press "$win" Tab space
choose_in_chooser 0 255 0
wait_title "$win" "brenip - OK"
wait_for 10 "the recoloured picture" shows "$win" "$WORK/recoloured-drawn.png"
copy_back 1
copy_holds "Replace #ff0000 by #00ff00, sampled at alpha 128" "$WORK/recoloured.png"

# "PNG" beside a CF_DIBV5 of another picture: the PNG's picture shows, and comes back.
peer place-png-beside "$WORK/second.png" "$WORK/third.bmp" >/dev/null
paste_until_one_of "$WORK/second-drawn.png" "$WORK/third-drawn.png"
[[ $SHOWN == "$WORK/second-drawn.png" ]] || fail "the CF_DIBV5 was taken over the PNG"
copy_back 2
copy_holds "placed CF_DIBV5 and PNG of another picture, pasted the PNG" "$WORK/second.png"

# A CF_DIBV5 with alpha alone.
peer place-dibv5 "$WORK/fourth.bmp" >/dev/null
paste_until_one_of "$WORK/fourth-drawn.png"
copy_back 2
copy_holds "placed CF_DIBV5 alone, pasted it" "$WORK/fourth.png"

# Broken pictures, each after a good one (a paste that still finds the good one shows it again
# and is repeated). broken_case <what> <message> <shown> <next> <command...>: the command puts
# the broken picture on the clipboard; Paste shows the box with the message, the picture <shown>
# stays, and the picture <next> pastes after it. Prints the case's line.
unsupported="未対応のｸﾘｯﾌﾟﾎﾞｰﾄﾞ ﾃﾞｰﾀです."
out_of_resources="ｼｽﾃﾑ ﾘｿｰｽが足りません."
broken_case() {
    local what=$1 message=$2 shown=$3 next=$4
    shift 4
    "$@" >/dev/null
    paste_fails "$message"
    shows "$win" "$WORK/$shown-drawn.png" || fail "$what: the picture changed"
    peer place-png "$WORK/$next.png" >/dev/null
    paste_until_one_of "$WORK/$next-drawn.png"
    echo "$what | box: $message | picture kept, next paste works"
}
broken_case "offered a bitmap cut after its BM" "$unsupported" fourth first \
    offer image/bmp "$WORK/broken.bmp"
broken_case "placed PNG claiming 1000000x1000000" "$out_of_resources" first second \
    peer place-png "$WORK/oversized.png"
broken_case "placed PNG cut in its IDAT" "$unsupported" second first \
    peer place-png "$WORK/cut.png"

close_window "$win"
wait_exit "$LUMVEX_PID" 20
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
echo "PASS"
