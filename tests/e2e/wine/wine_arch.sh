# shellcheck shell=bash
# Which Wine runs the tests: the 32-bit one for the i686 program or, with
# LUMVEX_WINE_ARCH=win64, Wine's 64-bit loader (wine64) for the x86_64 one; each in a prefix of
# its own architecture. `wine` on the PATH names the one chosen.
export WINEARCH=${LUMVEX_WINE_ARCH:-win32}
if [[ $WINEARCH == win64 ]]; then
    PATH="$(cd "$(dirname "${BASH_SOURCE[0]}")/wine64" && pwd):$PATH"
    export PATH
fi
