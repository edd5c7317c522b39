# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/wine_arch.sh"

# use_private_prefix <dir>: WINEPREFIX becomes a prefix of its own in <dir>, made from the
# prepared one in WINE_PREFIX_CACHE: the system's files are shared (hard links, where the file
# system allows), the registry, which Wine rewrites, is copied.
use_private_prefix() {
    : "${WINE_PREFIX_CACHE:?path to the prepared Wine prefix}"
    export WINEPREFIX="$1"
    if ! cp -al "$WINE_PREFIX_CACHE" "$WINEPREFIX" 2>/dev/null; then
        rm -rf "$WINEPREFIX"
        cp -a "$WINE_PREFIX_CACHE" "$WINEPREFIX"
    fi
    local hive
    for hive in "$WINE_PREFIX_CACHE"/*.reg; do
        cp --remove-destination "$hive" "$WINEPREFIX/"
    done
}
