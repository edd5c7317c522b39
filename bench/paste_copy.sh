#!/usr/bin/env bash
# Paste and Copy of a real 8K screenshot (7680x4320, Chromium's rendering of four text pages)
# end to end through a real X clipboard, each figure beside an anchor measured in the same run:
# libpng's decode and a Chromium-style libpng encode of the same picture (bench_codec), an
# empty start-up, an idle click. Then a 30000x30000 grey picture's paste and peak memory, and
# what a closed lumvex keeps while it serves its copy. Figures are medians of RUNS (default 5).
# Times come from bench/x_events.py, which stamps the X events that end them as they arrive.
# Usage: bench/paste_copy.sh [build/lumvex]
set -euo pipefail
cd "$(dirname "$0")/.."
export LUMVEX=${1:-build/lumvex}
RUNS=${RUNS:-5}
if [[ ! -x "$LUMVEX" ]]; then
    echo "no lumvex at $LUMVEX: build it first" >&2
    exit 1
fi
scripts/install-deps.sh bench
build=$(dirname "$LUMVEX")
cache="$build/bench-cache"
mkdir -p "$cache"
codec=${BENCH_CODEC:-$build/bench/bench_codec}
source tests/e2e/lib.sh
source bench/lib.sh

# --- the pictures, made once and kept in the build directory (remove bench-cache to remake) --

screenshot="$cache/screenshot-8k.png"
bench/make_screenshot.sh "$screenshot"
width=7680 height=4320

# A flat grey 8-bit greyscale PNG, written as a stream: ImageMagick would hold all its pixels
# (at 16 bits and four channels, some 7 GB) to write it.
huge_side=30000
huge="$cache/grey-$huge_side.png"
if [[ ! -s "$huge" ]]; then
    /usr/bin/python3 - "$huge" "$huge_side" <<'EOF'
import struct, sys, zlib
path, side = sys.argv[1], int(sys.argv[2])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
deflate, row, idat = zlib.compressobj(9), b"\0" + b"\x80" * side, bytearray()
for _ in range(side):
    idat += deflate.compress(row)
idat += deflate.flush()
with open(path + ".part", "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)))
    out.write(chunk(b"IDAT", bytes(idat)) + chunk(b"IEND", b""))
EOF
    mv "$huge.part" "$huge"
fi
file -b "$huge" | grep -q "$huge_side x $huge_side, 8-bit grayscale" ||
    fail "$huge is not an 8-bit greyscale PNG: $(file -b "$huge")"

# --- the anchors: libpng on the same bytes (bench_codec), single runs, median as for lumvex ---

# codec_number <line start> <n>: the n-th number on the bench_codec line that starts so.
codec_number() {
    awk -v start="$1" -v n="$2" 'index($0, start) == 1 {
        for (i = 1; i <= NF; i++) if ($i ~ /^[0-9.]+$/ && ++count == n) { print $i; exit } }' \
        "$WORK/codec-$3.txt"
}

if [[ ! -x "$codec" ]]; then
    echo "bench_codec not built ($codec): no libpng anchors"
fi
decodes=() encodes=() ours_dec=() ours_enc=()
# codec_run <run>: one run of bench_codec, taken in each round beside lumvex's, so that anchor
# and figure share the machine's load of the moment.
codec_run() {
    [[ -x "$codec" ]] || return 0
    "$codec" "$screenshot" 1 >"$WORK/codec-$1.txt"
    decodes+=("$(codec_number decode 2 "$1")")
    encodes+=("$(codec_number encode 2 "$1")")
    ours_dec+=("$(codec_number decode 1 "$1")")
    ours_enc+=("$(codec_number encode 1 "$1")")
}

# --- the X session and the event log ------------------------------------------------------------

start_display with-wm
start_events

# take <type> <file>: xclip takes the clipboard from whoever holds it and serves the file.
take() {
    if [[ -n "${CLIP_OWNER:-}" ]]; then
        kill "$CLIP_OWNER" 2>/dev/null || true
    fi
    offer "$1" "$2"
}

# launch: lumvex started, timed to its window's map (the frame, under openbox) -> LAUNCH_MS, WIN.
# shellcheck disable=SC2119 # lumvex under its own name, which start_lumvex's argument changes
launch() {
    mark
    local started=$MARK
    start_lumvex
    wait_event 60 "$started" map || fail "lumvex showed no window"
    LAUNCH_MS=$(since "$started")
    WIN=$(wait_window lumvex 30)
}

# finish: the window closed, and text from another program on the clipboard, which ends a
# lumvex that kept serving what it placed there.
finish() {
    close_window "$WIN"
    take UTF8_STRING "$WORK/text.txt"
    wait_exit "$LUMVEX_PID" 10
    [[ $EXIT_CODE == 0 ]] || fail "lumvex ended with $EXIT_CODE"
}

# point_at <x> <y>: the pointer over a client position, ahead of a timed click. By way of the
# pixel beside it: --sync waits for a motion, and there is none to where the pointer is already.
point_at() {
    local ox oy
    read -r ox oy < <(client_origin "$WIN")
    xdotool mousemove --sync $((ox + $1 + 1)) $((oy + $2)) mousemove --sync $((ox + $1)) $((oy + $2))
}

# timed_input <what> <seconds> <xdotool command...>: the input sent, timed to the first owner
# change after it (lumvex placing the sample's text) -> INPUT_MS; the clipboard must then hold
# a sample's text.
timed_input() {
    local what=$1 seconds=$2 started
    shift 2
    mark
    started=$MARK
    xdotool "$@"
    wait_event "$seconds" "$started" owner || return 1
    INPUT_MS=$(since "$started")
    [[ "$(clipboard_out)" == '#'* ]] || fail "$what: no sample's text on the clipboard"
}

mb() { awk -v kb="$1" 'BEGIN {printf "%.1f", kb / 1024}'; }

printf 'text' >"$WORK/text.txt"
take UTF8_STRING "$WORK/text.txt"
# The focus starts on Paste and two Tabs bring it to Copy; clicks on the picture leave it.
image_x=5 image_y=60

startup_empty=() startup_8k=() paste=() idle_click=() copy_title=() copy_read=() busy_click=()
after_copy=()
peaks=() rss_open=() rss_closed=() rss_idle=() copy_sizes=()
for run in $(seq "$RUNS"); do
    codec_run "$run"

    # Empty start-up: text on the clipboard.
    launch
    startup_empty+=("$LAUNCH_MS")
    nap 0.3
    idle_kb=$(memory_kb "$LUMVEX_PID" VmRSS)
    rss_idle+=("$idle_kb")

    # Paste, then the click that samples the picture: handled once the paste is done.
    take image/png "$screenshot"
    xdotool windowactivate --sync "$WIN"
    point_at "$image_x" "$image_y"
    timed_input "the paste" 120 key --clearmodifiers Return click 1 || fail "the paste never ended"
    paste+=("$INPUT_MS")

    # The same click, nothing else going on.
    timed_input "an idle click" 10 click 1 || fail "no sample from an idle click"
    idle_click+=("$INPUT_MS")

    # Copy: the title claims it, then another program reads the whole PNG.
    press "$WIN" Tab Tab
    mark
    started=$MARK
    xdotool key --clearmodifiers Return
    wait_event 30 "$started" title "lumvex - Copyed" || fail "no 'lumvex - Copyed'"
    copy_title+=("$(since "$started")")
    # Asked for once the title is seen (a poll of 5 ms at most): lumvex owns the clipboard then.
    timeout 120 xclip -selection clipboard -o -t image/png >"$WORK/copied.png"
    EVENT=${EPOCHREALTIME/./} # the read's end stands for the event
    copy_read+=("$(since "$started")")
    copy_sizes+=("$(stat -c %s "$WORK/copied.png")")
    if ((run == 1)); then
        [[ "$(pixels_differ "$screenshot" "$WORK/copied.png")" == 0 ]] ||
            fail "the copy differs from the screenshot"
        cp "$WORK/copied.png" "$WORK/first-copy.png"
    elif ! cmp -s "$WORK/copied.png" "$WORK/first-copy.png"; then
        [[ "$(pixels_differ "$screenshot" "$WORK/copied.png")" == 0 ]] ||
            fail "copy $run differs from the screenshot"
        echo "run $run: the copy's bytes differ from run 1's, its pixels do not"
    fi

    # Copy pressed and the picture clicked at once: the window answers while the copy encodes.
    # The owner changes twice, for the copy and then for the sample.
    mark
    started=$MARK
    xdotool key --clearmodifiers Return click 1
    wait_event 30 "$started" owner || fail "the copy did not take the clipboard"
    copy_owned=$EVENT
    wait_event 30 "$((copy_owned + 1))" owner || fail "no sample during the copy"
    busy_click+=("$(since "$started")")
    after_copy+=("$(since "$copy_owned")")
    [[ "$(clipboard_out)" == '#'* ]] || fail "no sample's text after the click during the copy"
    peaks+=("$(($(memory_kb "$LUMVEX_PID" VmHWM) - idle_kb))")

    # Copy once more and close: the windowless lumvex serves the copy until another program
    # takes the clipboard.
    mark
    xdotool key --clearmodifiers Return
    wait_event 30 "$MARK" owner || fail "the last copy did not take the clipboard"
    timeout 120 xclip -selection clipboard -o -t image/png >"$WORK/served.png"
    nap 0.5
    rss_open+=("$(memory_kb "$LUMVEX_PID" VmRSS)")
    close_window "$WIN"
    nap 0.5
    kill -0 "$LUMVEX_PID" 2>/dev/null || fail "lumvex ended while it held the copy"
    rss_closed+=("$(memory_kb "$LUMVEX_PID" VmRSS)")
    timeout 120 xclip -selection clipboard -o -t image/png >"$WORK/served.png"
    if ! cmp -s "$WORK/served.png" "$WORK/copied.png"; then
        [[ "$(pixels_differ "$screenshot" "$WORK/served.png")" == 0 ]] ||
            fail "the closed lumvex served another picture"
        echo "run $run: the bytes served after the close differ from the copy's, the pixels do not"
    fi
    take UTF8_STRING "$WORK/text.txt"
    wait_exit "$LUMVEX_PID" 10
    [[ $EXIT_CODE == 0 ]] || fail "lumvex ended with $EXIT_CODE once it lost the clipboard"

    # Start-up with the screenshot on the clipboard: pasted before the window first shows.
    take image/png "$screenshot"
    launch
    startup_8k+=("$LAUNCH_MS")
    finish
done

# --- the huge picture, once: it takes seconds and gigabytes; libpng's decode (bench_codec's
# anchor, in Python, not to need the memory of bench_codec's whole table) before lumvex's ------

huge_bytes=$((huge_side * huge_side * 4))
need_kb=$((huge_bytes * 14 / 10 / 1024))
available_kb=$(awk '$1 == "MemAvailable:" {print $2}' /proc/meminfo)
huge_ms="" huge_peak="" huge_anchor=""
if ((available_kb < need_kb)); then
    huge_note="skipped: MemAvailable $(mb "$available_kb") MiB, below the $(mb "$need_kb") MiB it needs"
else
    huge_anchor=$(/usr/bin/python3 bench/libpng_decode.py "$huge")
    launch
    nap 0.3
    idle_kb=$(memory_kb "$LUMVEX_PID" VmRSS)
    take image/png "$huge"
    xdotool windowactivate --sync "$WIN"
    point_at "$image_x" "$image_y"
    if timed_input "the huge paste" 300 key --clearmodifiers Return click 1; then
        huge_ms=$INPUT_MS
        huge_peak=$(($(memory_kb "$LUMVEX_PID" VmHWM) - idle_kb))
        sample=$(clipboard_out)
        huge_note="sampled $sample"
        [[ "$sample" == "#808080" ]] || huge_note="sampled $sample, not the grey: NOT PASTED"
        finish
    else
        huge_note="no sample within 300 s; windows titled lumvex: $(xdotool search --name '^lumvex$' | wc -l)"
    fi
fi

# --- the table ------------------------------------------------------------------------------------

anchor_decode="" anchor_encode="" codec_decode="" codec_encode="" size_l1="" size_default=""
if [[ -x "$codec" ]]; then
    anchor_decode=$(median "${decodes[@]}")
    anchor_encode=$(median "${encodes[@]}")
    codec_decode=$(median "${ours_dec[@]}")
    codec_encode=$(median "${ours_enc[@]}")
    size_l1=$(codec_number "size / libpng level 1" 2 1)
    size_default=$(codec_number "size / libpng defaults" 2 1)
    echo "bench_codec, the last of its $RUNS single runs:"
    sed 's/^/  /' "$WORK/codec-$RUNS.txt"
fi

m_empty=$(median "${startup_empty[@]}")
m_8k=$(median "${startup_8k[@]}")
m_paste=$(median "${paste[@]}")
m_idle=$(median "${idle_click[@]}")
m_title=$(median "${copy_title[@]}")
m_read=$(median "${copy_read[@]}")
m_busy=$(median "${busy_click[@]}")
m_after_copy=$(median "${after_copy[@]}")
startup_anchor=""
if [[ -n "$anchor_decode" ]]; then
    startup_anchor=$(awk -v a="$m_empty" -v b="$anchor_decode" 'BEGIN {printf "%.1f", a + b}')
fi
pasted_at_start=$(awk -v a="$m_8k" -v b="$m_empty" 'BEGIN {printf "%.1f", a - b}')

line() { printf '%-36s %10s %10s %7s  %s\n' "$@"; }
row() { line "$1" "$2" "${3:--}" "$(ratio "$2" "${3:-}")" "$4"; }
# mrow <figure> <lumvex kB> <anchor bytes> <anchor>: memory and sizes in MB (10^6 bytes).
mrow() {
    local ours anchor
    ours=$(awk -v k="$2" 'BEGIN {printf "%.2f", k * 1024 / 1e6}')
    anchor=$(awk -v b="$3" 'BEGIN {if (b != "") printf "%.2f", b / 1e6}')
    line "$1" "$ours" "${anchor:--}" "$(ratio "$ours" "$anchor")" "$4"
}
echo
echo "8K screenshot: ${width}x${height}, $(stat -c %s "$screenshot") bytes, of these pages:"
sed 's/^/  /' "$screenshot.pages"
echo "Medians of $RUNS rounds; each round measures lumvex and its anchors (bench_codec: one run)."
echo "Times end at X events stamped as they arrive (bench/x_events.py). ratio = lumvex / anchor."
line "figure" "lumvex ms" "anchor ms" "ratio" "anchor"
row "Paste 8K -> sampled" "$m_paste" "$anchor_decode" "libpng simplified decode"
row "Start-up with 8K -> window shown" "$m_8k" "$startup_anchor" "empty start-up + libpng decode"
row "  start-up 8K - empty start-up" "$pasted_at_start" "$anchor_decode" "libpng simplified decode"
row "  empty start-up -> window shown" "$m_empty" "" ""
row "Copy -> title 'lumvex - Copyed'" "$m_title" "$anchor_encode" "libpng level 1, no filter"
row "Copy -> xclip has the whole PNG" "$m_read" "$anchor_encode" "libpng level 1, no filter"
row "Copy + click -> sample (encoding)" "$m_busy" "$m_idle" "the same click, idle"
row "  copy on the clipboard -> sample" "$m_after_copy" "$codec_encode" "lumvex's encode alone"
if [[ -n "$huge_ms" ]]; then
    row "Paste ${huge_side}^2 grey -> sampled" "$huge_ms" "$huge_anchor" \
        "libpng simplified decode; one run, $huge_note"
fi
if [[ -n "$codec_decode" ]]; then
    row "bench_codec: lumvex decode" "$codec_decode" "$anchor_decode" "libpng simplified decode"
    row "bench_codec: lumvex encode" "$codec_encode" "$anchor_encode" "libpng level 1, no filter"
fi
echo
line "size / memory" "lumvex MB" "anchor MB" "ratio" "anchor"
copy_bytes=$(median "${copy_sizes[@]}")
mrow "PNG of the copy" "$(awk -v b="$copy_bytes" 'BEGIN {print b / 1024}')" \
    "$(awk -v m="$size_default" 'BEGIN {if (m != "") print m * 1e6}')" "libpng defaults"
mrow "PNG of the copy" "$(awk -v b="$copy_bytes" 'BEGIN {print b / 1024}')" \
    "$(awk -v m="$size_l1" 'BEGIN {if (m != "") print m * 1e6}')" "libpng level 1, no filter"
mrow "8K peak RSS above idle" "$(median "${peaks[@]}")" $((width * height * 4)) \
    "the RGB32 pixels (paste and copies)"
if [[ -n "$huge_peak" ]]; then
    mrow "${huge_side}^2 grey peak RSS above idle" "$huge_peak" "$huge_bytes" "the RGB32 pixels"
else
    echo "${huge_side}x${huge_side} grey: $huge_note"
fi
m_rss_idle=$(median "${rss_idle[@]}")
mrow "RSS serving, window open" "$(median "${rss_open[@]}")" \
    "$(awk -v k="$m_rss_idle" -v b="$copy_bytes" -v p=$((width * height * 4)) \
        'BEGIN {print k * 1024 + p + b}')" "idle RSS + the RGB32 pixels + the PNG"
mrow "RSS serving, window closed" "$(median "${rss_closed[@]}")" \
    "$(awk -v k="$m_rss_idle" -v b="$copy_bytes" 'BEGIN {print k * 1024 + b}')" \
    "idle RSS + the PNG (idle: an empty lumvex)"
