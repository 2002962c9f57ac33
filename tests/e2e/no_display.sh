#!/usr/bin/env bash
# Without a display, or with one that cannot be opened, the program says so in
# one line naming the display and ends with status 1, instead of aborting
# inside Qt.
set -uo pipefail
alearo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No X server answers on :987: its socket would be /tmp/.X11-unix/X987.
if [ -e /tmp/.X11-unix/X987 ]; then echo "something listens on display :987"; exit 1; fi
fail=0

# check <case> <expected stderr> <environment...>
check() {
    local what=$1 expected=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
        LC_ALL=C HOME="$work" "$@" timeout 20 "$alearo" >"$work/out" 2>"$work/err"
    local status=$?
    if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
        echo "$what: status $status, stderr:"; cat "$work/err"; echo "expected: $expected"; fail=1
    else
        echo "ok, $what: $expected"
    fi
}

missing='alearo: no graphical display (DISPLAY is not set)'
check "nothing set" "$missing"
check "all empty" "$missing" DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=
check "an X display nobody serves" 'alearo: cannot open the graphical display (DISPLAY=:987)' DISPLAY=:987
check "X11 asked for without a display" 'alearo: cannot open the graphical display (DISPLAY is not set)' \
    QT_QPA_PLATFORM=xcb
check "a Wayland socket that is not there" \
    "alearo: cannot open the graphical display (WAYLAND_DISPLAY=absent: $work/absent: No such file or directory)" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=absent XDG_RUNTIME_DIR="$work"
: >"$work/plain"
check "a Wayland display that is a plain file, then X" \
    "alearo: cannot open the graphical display (WAYLAND_DISPLAY=$work/plain: $work/plain: Connection refused; DISPLAY=:987)" \
    WAYLAND_DISPLAY="$work/plain" DISPLAY=:987
exit "$fail"
