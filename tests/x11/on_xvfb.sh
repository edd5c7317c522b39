#!/usr/bin/env bash
# on_xvfb.sh <program> [arguments...]: runs the program on a private X server of its own.
set -euo pipefail
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
xvfb=$!
read -r number <"$work/displayfd"
DISPLAY=":$number" "$@" || { status=$?; cat "$work/xvfb.log" >&2; exit "$status"; }
