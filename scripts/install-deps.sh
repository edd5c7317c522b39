#!/usr/bin/env bash
# Installs the Debian packages lumvex needs, only those missing.
#   install-deps.sh build   compiler, CMake, Qt 6, ISA-L, Highway, zlib and the Japanese font:
#                           to build and run
#   install-deps.sh test    also libpng (the codec benchmark's anchors, built with the tests),
#                           Xvfb, a window manager, clipboard and input tools, clipboard
#                           managers and a D-Bus session bus, GTK and python-xlib peers,
#                           ImageMagick, weston, and clang 14 with its compiler runtime
#                           (sanitizers, libFuzzer) for the sanitizer and fuzzing builds
#   install-deps.sh bench   also headless Chromium (the benchmark's screenshot)
# The test set also builds lumvex.exe and tests it under Wine: MinGW-w64 (i686 and x86_64), Wine
# with its 32-bit half (the i386 architecture is added for it) and its 64-bit loader, and the
# Japanese locale Wine's Shift-JIS code page needs; wixl and msitools make and read the
# installer. Without recommends: Wine's own fonts would take the place of the Japanese font the
# tests link into the message boxes' faces.
set -euo pipefail

build_packages=(g++ make cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
                libxcb-xfixes0-dev
                fonts-ipafont-gothic qt6-wayland libisal-dev libhwy-dev zlib1g-dev)
test_packages=(libpng-dev xvfb xauth openbox x11-utils xclip xdotool imagemagick file clang-14
               libclang-rt-14-dev desktop-file-utils appstream lintian dpkg-dev
               weston wl-clipboard faketime python3-gi gir1.2-gtk-3.0 python3-xlib
               dbus-daemon xfce4-clipman parcellite diodon copyq
               g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
               python3 python3-pefile
               wine wine32:i386 wine64 wixl msitools locales unzip)
bench_packages=(chromium)

packages=("${build_packages[@]}")
case "${1:-build}" in
test) packages+=("${test_packages[@]}") ;;
bench) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
esac

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi

# Wine's Japanese text: the locale, generated once.
japanese_locale() {
    if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
        "${sudo[@]}" sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -qx 'ja_JP.UTF-8 UTF-8' /etc/locale.gen ||
            echo 'ja_JP.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
        "${sudo[@]}" locale-gen >/dev/null
    fi
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} == 0)); then
    [[ "${1:-build}" == build ]] || japanese_locale
    exit 0
fi

echo "Installing: ${missing[*]}"
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -qq
# Through env, since sudo does not pass the caller's environment on.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
[[ "${1:-build}" == build ]] || japanese_locale
