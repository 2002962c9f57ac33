#!/usr/bin/env bash
# Starts the real program on a private X server, uses it through the driver,
# checks on screen what each click changed, how the program ended and what it
# left in the user's registry file.
set -euo pipefail
alearo=$1 driver=$2 out=$3
mkdir -p "$out"
source "$(dirname "$0")/session.sh"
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
