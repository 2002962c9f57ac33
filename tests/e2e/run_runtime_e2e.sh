#!/usr/bin/env bash
# Auto Randomize every second over a category holding a damaged picture, under
# openbox with trayer as the notification area and feh as the desktop: the
# driver counts the wallpaper's changes on the root window while the box a tick
# raised is up, shown and in the tray, and brings the window back from the
# tray; this script checks that the program ran on until its window closed.
set -euo pipefail
alearo=$1 driver=$2 out=$3
for tool in feh openbox trayer; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE WAYLAND_DISPLAY
mkdir -p "$out"
source "$(dirname "$0")/session.sh"
trap 'kill ${app:-} ${tray:-} ${wm:-} 2>/dev/null || true; kill ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT

openbox >"$work/openbox.log" 2>&1 &
wm=$!
sleep 0.5
trayer --edge top --align right --widthtype pixel --width 120 --height 32 >"$work/trayer.log" 2>&1 &
tray=$!
sleep 1

"$driver" prepare "$XDG_DATA_HOME" "$work/pictures"
QT_QPA_PLATFORM=xcb "$alearo" >"$work/alearo.log" 2>&1 &
app=$!
"$driver" run "$out" || { echo "driver failed"; cat "$work/alearo.log"; exit 1; }

for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
if kill -0 $app 2>/dev/null; then echo "the program did not end after its window closed"; exit 1; fi
set +e; wait $app; status=$?; set -e
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$work/alearo.log"; exit 1; }
echo "ok: screenshots in $out"
