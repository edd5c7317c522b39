#!/usr/bin/env bash
# Pictures from Windows programs, through the system clipboard: placed as CF_DIB at 1, 4, 8, 16
# (555, and 565 with its masks), 24 and 32 bits a pixel, bottom-up and top-down, as CF_DIBV5 with
# alpha (which lumvex.exe leaves aside: the colours show and come back as stored), as a bitmap
# with its palette and by delayed rendering, a picture pastes pixel for pixel, and Copy gives
# Windows programs the same pixels back, with the palette when the picture came with one and
# without when it did not. A sample gives them "#rrggbb" as text. After a Replace, the palette
# Copy gives follows the picture's colours.
source "$(dirname "$0")/lib.sh"
start_display with-wm

# Flat areas, asymmetric, in colours that 16-bit pixels hold exactly (their 5 or 6 bits widened by
# repeating the top bits); 61 pixels wide, so that no row fills whole words at any depth. The
# marker `shows` finds is such a colour too; the two-colour picture has it only in its bottom
# rows, where `shows` takes it for the marker. Each comes on two backgrounds, and the cases take
# them in turn: a paste that did not happen leaves the last case's picture, which does not show
# as this one.
MARKER='#081052'
w=61 h=43
backgrounds=('#f7efe7' '#e7f7ff')
for i in 0 1; do
    convert -size "${w}x$h" xc:"${backgrounds[i]}" +antialias \
        -fill '#ff0000' -draw 'rectangle 3,2 22,20' -fill '#0010ff' -draw 'rectangle 35,4 57,12' \
        -fill '#00ff84' -draw 'polygon 30,18 50,38 30,38' \
        -fill '#c6e721' -draw 'rectangle 14,26 24,30' \
        -fill "$MARKER" -draw "rectangle 0,$((h - 10)) 9,$((h - 1))" -depth 8 \
        PPM:"$WORK/colours-$i.ppm"
    convert -size "${w}x$h" xc:"${backgrounds[i]}" +antialias -fill "$MARKER" \
        -draw "rectangle 0,$((h - 10)) 9,$((h - 1))" -draw "rectangle 14,$((h - 8)) 15,$((h - 1))" \
        -draw "line 20,$((h - 1)) 60,$((h - 6))" -draw "point 33,$((h - 9))" -depth 8 \
        PPM:"$WORK/two-colour-$i.ppm"
done

# bmp_file <picture.ppm> <format> <orientation> <file>: the picture as a BMP file: in one of
# write_dib.py's formats, or as ImageMagick writes it with alpha (opaque on the left third, half
# transparent in the middle one, clear on the right one), with a BITMAPV5HEADER.
bmp_file() {
    if [[ $2 == v5 ]]; then
        convert "$1" "$WORK/opaque.png"
        add_alpha "$WORK/opaque.png" "$WORK/alpha.png"
        convert "$WORK/alpha.png" BMP:"$4"
    else
        "$(dirname "$0")/write_dib.py" "$1" "$4" "$2" "$3"
    fi
}

# Picture, format (write_dib.py's, or v5), rows, and how the Windows program places it. Only
# place-bitmap comes with a palette (CF_PALETTE): Wine makes none from a DIB of 8 bits or less,
# where Windows, as Microsoft documents its synthesized formats, would.
cases=(
    "two-colour 1 bottom-up place-dib"
    "two-colour 1 top-down place-dib"
    "colours 4 bottom-up place-dib"
    "colours 4 top-down place-dib"
    "colours 8 bottom-up place-dib"
    "colours 8 top-down place-dib"
    "colours 555 bottom-up place-dib"
    "colours 555 top-down place-dib"
    "colours 565 bottom-up place-dib"
    "colours 565 top-down place-dib"
    "colours 24 bottom-up place-dib"
    "colours 24 top-down place-dib"
    "colours 32 bottom-up place-dib"
    "colours 32 top-down place-dib"
    "colours v5 bottom-up place-dibv5"
    "colours 8 bottom-up place-bitmap"
    "two-colour 1 top-down place-bitmap"
    "colours 24 top-down place-delayed"
)

# copied_back: a picture is on the clipboard again, where the text placed before Copy was; the
# peer's lines in read.out, the picture in copied.bmp.
copied_back() {
    peer read "$WORK/copied.bmp" >"$WORK/read.out" && grep -q '^dib: ' "$WORK/read.out"
}
palette_line() { grep '^palette: ' "$1" || true; }
place_text() { peer place-text "$1" >/dev/null; }

start_lumvex
win=$(wine_window)
for i in "${!cases[@]}"; do
    case=${cases[i]}
    read -r picture format orientation command <<<"$case"
    picture="$picture-$((i % 2))"
    file="$WORK/$picture-$format-$orientation.bmp"
    bmp_file "$WORK/$picture.ppm" "$format" "$orientation" "$file"
    convert "$WORK/$picture.ppm" PNG24:"$WORK/$picture.png"
    placed_palette=""
    if [[ $command == place-delayed ]]; then
        start_peer place-delayed "$file"
    else
        peer "$command" "$file" >/dev/null
        peer read "$WORK/placed.bmp" >"$WORK/placed.out"
        placed_palette=$(palette_line "$WORK/placed.out")
        [[ -n "$placed_palette" || $command != place-bitmap ]] || fail "$case: no palette placed"
    fi
    until_shows "$win" "$WORK/$picture.png" press "$win" space # the focus is on Paste
    if [[ $command == place-delayed ]]; then
        grep -qx 'rendered: 8' "$PEER_OUT" || fail "$case: the picture was not asked for"
    fi

    # Copy, from Paste, over a text: what the peer reads back can only be Copy's picture. (A
    # paste pressed again may keep the clipboard open a moment longer.)
    wait_for 10 "the text before Copy" place_text "no picture"
    press "$win" Tab Tab space
    wait_title "$win" "lumvex - Copyed"
    wait_for 10 "the copy of $case" copied_back
    differ=$(pixels_differ "$WORK/copied.bmp" "$WORK/$picture.png")
    [[ $differ == 0 ]] || fail "$case: $differ pixels differ in the copy ($(cat "$WORK/read.out"))"
    [[ "$(palette_line "$WORK/read.out")" == "$placed_palette" ]] ||
        fail "$case: the palette placed was '$placed_palette', the copy's is" \
            "'$(palette_line "$WORK/read.out")'"
    echo "$case: $(grep '^dib: ' "$WORK/read.out"), $(grep '^formats: ' "$WORK/read.out")"
    press "$win" Tab # back to Paste
done

# Samples of the last picture: Windows programs get the colour as text, both as CF_UNICODETEXT
# and as CF_TEXT.
hex_of() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
sample_text_is() { [[ "$(peer read-text)" == "unicode: $1"$'\n'"ansi: $(hex_of "$1")" ]]; }
samples=("8 8 #ff0000" "40 8 #0010ff" "33 35 #00ff84")
for sample in "${samples[@]}"; do
    read -r x y colour <<<"$sample"
    click_client "$win" $((IMAGE_X + x)) $((IMAGE_Y + y))
    wait_for 10 "the sample's text $colour" sample_text_is "$colour"
done

# A palette picture recoloured: Copy's palette holds the colours the picture shows now, the new
# yellow among them, the replaced red no longer.
bmp_file "$WORK/colours-0.ppm" 8 bottom-up "$WORK/palette.bmp"
convert "$WORK/colours-0.ppm" PNG24:"$WORK/palette.png"
convert "$WORK/palette.png" -fill '#ffff00' -opaque '#ff0000' "$WORK/recoloured.png"
peer place-bitmap "$WORK/palette.bmp" >/dev/null
until_shows "$win" "$WORK/palette.png" press "$win" space
click_client "$win" $((IMAGE_X + 8)) $((IMAGE_Y + 8))
wait_for 10 "the sample's text" sample_text_is "#ff0000"
press "$win" Tab space
choose_in_chooser 255 255 0
wait_title "$win" "brenip - OK"
press "$win" Tab space
wait_title "$win" "lumvex - Copyed"
wait_for 10 "the recoloured copy" copied_back
[[ "$(pixels_differ "$WORK/copied.bmp" "$WORK/recoloured.png")" == 0 ]] ||
    fail "the recoloured copy differs"
palette=$(palette_line "$WORK/read.out")
[[ $palette == *'#ffff00'* && $palette != *'#ff0000'* ]] || fail "the copy's palette: '$palette'"

close_window "$win"
wait_exit "$LUMVEX_PID" 20
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
echo "PASS"
