#!/usr/bin/env bash
# The Wallpaper tab on a private X server with no desktop but feh: the driver
# clicks and checks the root window; this script checks the registry values.
set -euo pipefail
alearo=$1 driver=$2
command -v feh >/dev/null || { echo "feh is not installed"; exit 1; }
unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE WAYLAND_DISPLAY
source "$(dirname "$0")/session.sh"
"$driver" prepare "$XDG_DATA_HOME" "$work/pictures"
QT_QPA_PLATFORM=xcb "$alearo" >"$work/alearo.log" 2>&1 &
app=$!

"$driver" run || { echo "driver failed"; cat "$work/alearo.log"; kill $app 2>/dev/null; exit 1; }
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && { echo "the program did not end"; kill $app; exit 1; }

registry="$XDG_CONFIG_HOME/Alearo/HKEY_CURRENT_USER.reg"
bitmap="$XDG_DATA_HOME/Alearo/Vantile-Wallpaper.bmp"
grep -qxF '[Control Panel\desktop]' "$registry" || { echo "no desktop key in $registry"; exit 1; }
grep -qxF "\"Wallpaper\"=\"$bitmap\"" "$registry" || { echo "Wallpaper does not name $bitmap:"; cat "$registry"; exit 1; }
grep -qxF '"WallpaperStyle"="2"' "$registry" || { echo "the 4:3 pictures were not stretched"; cat "$registry"; exit 1; }
[ "$(head -c 2 "$bitmap")" = BM ] || { echo "$bitmap is no bitmap"; exit 1; }
echo "ok"
