#!/usr/bin/env bash
# validate_msi.sh <lumvex.msi> <lumvex.exe>: the per-user installer. Its tables ask for no
# administrator rights and install for the user alone; Windows Installer (Wine's msiexec, as a
# user) puts the program into the user's programs folder, a Start-menu entry with the icon and
# an entry among the user's installed apps, and takes them away again on uninstall.
set -euo pipefail
msi=$1
exe=$2
source "$(dirname "$0")/../e2e/wine/private_prefix.sh"
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
use_private_prefix "$work/wine"
export WINEDEBUG=-all DISPLAY=
fail() {
    echo "FAIL: $*"
    exit 1
}

# Word count bit 3: elevated privileges are not required. No ALLUSERS: the user's own install.
words=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
((words & 8)) || fail "the package asks for administrator rights (word count $words)"
! msiinfo export "$msi" Property | grep -q '^ALLUSERS' || fail "ALLUSERS: a per-machine install"
product=$(msiinfo export "$msi" Property | tr -d '\r' | awk '$1 == "ProductCode" {print $2}')

wine msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i failed"
profile=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData | grep -v /Public/ | head -n 1)
installed="$profile/Local/Programs/lumvex/lumvex.exe"
entry="$profile/Roaming/Microsoft/Windows/Start Menu/Programs/lumvex.lnk"
cmp -s "$installed" "$exe" || fail "lumvex.exe is not in the user's programs folder"
[[ -f "$entry" ]] || fail "no Start-menu entry"
msiinfo export "$msi" Shortcut | grep -q $'^StartMenuLumvex\tProgramMenuFolder\tlumvex\t.*\tlumvex.ico\t' ||
    fail "the Start-menu entry has not the program's icon"
# Registered as the user's product; its entry among installed apps Wine keeps under HKLM (on
# Windows the Installer lists a user's products from the user's own registry).
wine reg query 'HKCU\Software\Microsoft\Installer\Products' 2>/dev/null | grep -q 'Installer.Products.[0-9A-F]' ||
    fail "not registered as the user's product"
wine reg query "HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\\$product" /v DisplayName \
    2>/dev/null | grep -q 'REG_SZ *lumvex' || fail "no entry among installed apps"

wine msiexec /x "$product" /qn || fail "msiexec /x failed"
[[ ! -e "$installed" && ! -e "$entry" ]] || fail "uninstalling left the program or its entry"
echo "PASS"
