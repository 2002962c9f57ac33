#!/usr/bin/env bash
# Without a display the program says so in one line and ends with status 1,
# instead of aborting inside Qt.
set -uo pipefail
alearo=$1
expected='alearo: no graphical display (DISPLAY is not set)'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for display in unset empty; do
    if [ "$display" = unset ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" timeout 20 "$alearo" >"$work/out" 2>"$work/err"
    else
        env DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= HOME="$work" timeout 20 "$alearo" >"$work/out" 2>"$work/err"
    fi
    status=$?
    if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
        echo "display $display: status $status, stderr:"; cat "$work/err"; fail=1
    fi
done
[ "$fail" -eq 0 ] && echo "ok: $expected"
exit "$fail"
