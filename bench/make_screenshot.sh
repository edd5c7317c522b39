#!/usr/bin/env bash
# An 8K screenshot of real text pages: four HTML pages rendered by headless Chromium at
# 1920x1080, tiled 4x4 to 7680x4320 so that every row holds each page once (a page never sits
# beside itself, where the compressor would find it again), saved as a truecolour PNG.
# Kept when it exists already, so that reruns are fast. The pages used go to <out.png>.pages.
# Usage: bench/make_screenshot.sh <out.png>
set -euo pipefail
out=${1:?usage: make_screenshot.sh <out.png>}
if [[ -s "$out" && -s "$out.pages" ]]; then
    exit 0
fi
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pages that the project's own packages put on a Debian 12 system, first found first used.
candidates=(
    /usr/share/doc/zlib1g-dev/examples/zlib_how.html # zlib1g-dev, beside libpng-dev
    /usr/share/doc/python3/python-policy.html        # python3-dev, where it is installed
    /usr/share/doc/lintian/lintian.html              # lintian, for the packaging checks
    /usr/share/doc/base-passwd/users-and-groups.html # essential, unless docs are left out
    /usr/share/doc/openbox/details.html              # openbox, the tests' window manager
)
pages=() names=()
for page in "${candidates[@]}"; do
    if ((${#pages[@]} < 4)) && [[ -s "$page" ]]; then
        pages+=("$page")
        names+=("$page")
    fi
done

# as_html <source> <out.html> <font>: a text file as a page, as an editor or a terminal shows it.
as_html() {
    {
        printf '<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head>\n' \
            "$(basename "$1")"
        printf '<body><pre style="white-space: pre-wrap; font-family: %s">' "$3"
        sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' "$1"
        printf '</pre></body></html>\n'
    } >"$2"
}

# Docs can be missing (a minimal image leaves /usr/share/doc out): the project's own text then.
fallbacks=(README.md:sans-serif picture/png/png_writer.cpp:monospace ui/lumvex1.cpp:monospace
           picture/png/png_reader.cpp:monospace)
for fallback in "${fallbacks[@]}"; do
    if ((${#pages[@]} < 4)); then
        html="$work/page${#pages[@]}.html"
        as_html "$root/${fallback%%:*}" "$html" "${fallback#*:}"
        pages+=("$html")
        names+=("${fallback%%:*} (made a page)")
    fi
done

shots=()
for i in "${!pages[@]}"; do
    shot="$work/shot$i.png"
    # A fresh profile each time: nothing from an earlier run or another user changes the page.
    timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile$i" --hide-scrollbars --window-size=1920,1080 \
        --screenshot="$shot" "file://${pages[$i]}" >"$work/chromium$i.log" 2>&1 || true
    if [[ ! -s "$shot" ]]; then
        cat "$work/chromium$i.log" >&2
        echo "chromium made no screenshot of ${pages[$i]}" >&2
        exit 1
    fi
    # Exactly 1920x1080 and no alpha, whatever this Chromium's defaults are.
    convert "$shot" -alpha off -background white -extent 1920x1080 "PNG24:$shot"
    shots+=("$shot")
done

# Row r starts with page r: each row and each column holds every page once.
tiles=()
for row in 0 1 2 3; do
    for column in 0 1 2 3; do
        tiles+=("${shots[$(((row + column) % 4))]}")
    done
done
mkdir -p "$(dirname "$out")"
montage "${tiles[@]}" -tile 4x4 -geometry +0+0 -depth 8 -type TrueColor "PNG24:$work/8k.png"
printf '%s\n' "${names[@]}" >"$work/pages"
mv "$work/pages" "$out.pages"
mv "$work/8k.png" "$out"
