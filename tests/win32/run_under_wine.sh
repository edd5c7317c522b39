#!/usr/bin/env bash
# run_under_wine.sh [--with-display] <program.exe> [args...]: runs a Windows console program
# under Wine in a prefix of its own, gone afterwards; exits with the program's exit code. It
# runs without an X display unless asked to use the one in DISPLAY (for windows and boxes).
set -euo pipefail
source "$(dirname "$0")/../e2e/wine/private_prefix.sh"
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
use_private_prefix "$work/wine"
export WINEDEBUG=-all
if [[ ${1:-} == --with-display ]]; then
    shift
else
    export DISPLAY=
fi
wine "$@"
