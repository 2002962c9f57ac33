#!/usr/bin/env bash
# Starts the real program on a private X server, uses it through the driver,
# checks on screen what each click changed, how the program ended and what it
# left in the user's registry file.
set -euo pipefail
alearo=$1 driver=$2 out=$3
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=xcb "$alearo" >"$work/alearo.log" 2>&1 &
app=$!

"$driver" "$out" || { echo "driver failed"; cat "$work/alearo.log"; kill $app 2>/dev/null; exit 1; }

for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
if kill -0 $app 2>/dev/null; then echo "the program did not end after its window closed"; kill $app; exit 1; fi
set +e; wait $app; status=$?; set -e
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$work/alearo.log"; exit 1; }

registry="$XDG_CONFIG_HOME/Alearo/HKEY_CURRENT_USER.reg"
expected=$(readlink -f "$alearo")
grep -qxF '[Software\Qelvar]' "$registry" || { echo "no key in $registry"; exit 1; }
grep -qxF "\"56\"=\"$expected\"" "$registry" || { echo "registry does not name $expected:"; cat "$registry"; exit 1; }
echo "ok: screenshots in $out"
