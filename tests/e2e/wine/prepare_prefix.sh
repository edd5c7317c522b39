#!/usr/bin/env bash
# prepare_prefix.sh <prefix>: a Wine prefix for the tests (32-bit, or 64-bit; see wine_arch.sh), made once and kept (the first
# wineboot takes a while). Japanese text needs a font with its glyphs linked to the faces
# Wine's dialogs and message boxes use: IPAGothic from fonts-ipafont-gothic.
set -euo pipefail
prefix=$1
[[ -f "$prefix/.lumvex-ready" ]] && exit 0
rm -rf "$prefix"
source "$(dirname "$0")/wine_arch.sh"
export WINEPREFIX=$prefix WINEDEBUG=-all DISPLAY=
wine wineboot -i >/dev/null 2>&1
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in "MS Shell Dlg" "Tahoma" "MS UI Gothic"; do
    wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f >/dev/null 2>&1
done
wineserver -w
touch "$prefix/.lumvex-ready"
