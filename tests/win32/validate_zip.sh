#!/usr/bin/env bash
# validate_zip.sh <build dir>: cpack makes the Windows zip, which holds the program and its
# readme at the top level, and the program in it imports only Windows' own DLLs.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
zip=$(ls "$work"/lumvex-*.zip)
[[ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" == "README.txt lumvex.exe " ]] ||
    { echo "FAIL: the zip holds $(unzip -Z1 "$zip" | tr '\n' ' ')"; exit 1; }
unzip -q "$zip" lumvex.exe -d "$work"
imports=$(objdump -p "$work/lumvex.exe" | awk '/DLL Name:/ {print tolower($3)}' | sort | tr '\n' ' ')
[[ "$imports" == "comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll " ]] ||
    { echo "FAIL: lumvex.exe imports $imports"; exit 1; }
echo "PASS"
