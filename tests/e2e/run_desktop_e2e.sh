#!/usr/bin/env bash
# The program's desktop service against a real desktop, each in its own
# session bus, private X server and home folder:
#   gsettings  GNOME, Cinnamon and MATE schemas over dconf, read back with
#              gsettings get; refusals from a missing schema, an unreachable
#              dconf and a missing plasmashell
#   xfce       xfdesktop with xfconfd
#   mate       caja drawing the desktop
#   lxqt       pcmanfm-qt, first with no desktop instance, then with one
# For the three that draw, the screen must show the picture as centred,
# tiled and stretched.
set -euo pipefail
desktop=$1 driver=$2

if [ "${3:-}" != --on-bus ]; then
  for tool in dbus-run-session gsettings; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
  done
  unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE WAYLAND_DISPLAY KDE_SESSION_VERSION DBUS_SESSION_BUS_ADDRESS \
        GSETTINGS_BACKEND GSETTINGS_SCHEMA_DIR
  source "$(dirname "$0")/session.sh"
  export HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_DATA_DIRS=/usr/local/share:/usr/share
  export XDG_SESSION_TYPE=x11 NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb
  mkdir -p "$HOME" "$work/services"
  # A bus that starts the settings stores alone: a desktop that asks for a
  # file manager or a thumbnailer gets none, not another desktop's.
  for service in ca.desrt.dconf org.xfce.Xfconf; do
    [ -e "/usr/share/dbus-1/services/$service.service" ] &&
      ln -s "/usr/share/dbus-1/services/$service.service" "$work/services/"
  done
  cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$XDG_RUNTIME_DIR</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/services</servicedir>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
EOF
  # The bus starts after the display, so the services it starts can draw.
  dbus-run-session --config-file="$work/bus.conf" -- "$0" "$desktop" "$driver" --on-bus "$work" \
    2>"$work/bus.log" || {
    status=$?; echo "--- bus and services:"; tail -20 "$work/bus.log"; exit $status; }
  exit 0
fi
work=$4
started=$(date +%s%N)
children=()
# A desktop saves its settings as it ends: it must be gone before its
# folders are removed.
# The settings stores the bus started go too: one left running writes into
# the folders while they are removed.
stop_children() {
  local p i name
  for name in ca.desrt.dconf org.xfce.Xfconf; do
    p=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '/uint32/ {print $2}') || true
    [ -n "$p" ] && children+=("$p")
  done
  for p in "${children[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${children[@]}"; do
    for i in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$p" 2>/dev/null || true
  done
}
trap stop_children EXIT

fail() { echo "FAILED: $*"; for log in "$work"/*.log; do echo "--- $log"; tail -15 "$log"; done; exit 1; }
# apply <XDG name> <bitmap> <left colour> <right colour> <size> <display>: the
# driver's line with the outcome.
apply() { XDG_CURRENT_DESKTOP=$1 "$driver" apply "${@:2}" || fail "the driver failed on $1"; }
expect_applied() {
  local line; line=$(apply "$@")
  echo "$line"
  [[ $line == *" Applied in "* ]] || fail "$line"
}
expect_refused() {  # <words the reason holds> <apply arguments>
  local words=$1 line; shift
  line=$(apply "$@")
  echo "$line"
  [[ $line == *" Refused in "*": "*"$words"* ]] || fail "expected a refusal naming '$words'"
}
# A file URI with every byte but the unreserved ones escaped.
uri_of() {
  local LC_ALL=C path=$1 out="" c i
  for ((i = 0; i < ${#path}; i++)); do
    c=${path:i:1}
    case $c in [A-Za-z0-9/._~-]) out+=$c ;; *) out+=$(printf '%%%02X' "'$c") ;; esac
  done
  echo "'file://$out'"
}
key_is() {  # <schema> <key> <value>
  local value; value=$(gsettings get "$1" "$2")
  [ "$value" = "$3" ] || fail "$1 $2 holds $value, not $3"
  echo "ok: $1 $2 = $3"
}

pictures="$work/pictures é"   # a path with a space and a letter beyond ASCII
first="$pictures/Vantile-Wallpaper.bmp" second="$pictures/Vantile-Wallpaper-2.bmp"
W=1280 H=800
red=#ff0000 blue=#0000ff green=#00c000

# Starts the desktop and waits until a change of wallpaper shows: xfdesktop
# makes its window before it listens for changes, and misses the first one.
# Each round sets the other name, so the desktop sees a change.
start_desktop() {  # <XDG name> <window class> <command...>
  local name=$1 class=$2; shift 2
  XDG_CURRENT_DESKTOP=$name "$@" >"$work/desktop.log" 2>&1 &
  children+=($!)
  "$driver" window "$class" 30 || fail "the desktop window did not show"
  local settled=0 bitmap round
  for round in $(seq 10); do
    bitmap=$([ $((round % 2)) = 1 ] && echo "$second" || echo "$first")
    apply "$name" "$bitmap" "$green" "$green" 64x48 stretch >/dev/null
    if "$driver" expect 2 "$((W / 2)),$((H / 2))=$green" >/dev/null; then settled=1; break; fi
  done
  [ $settled = 1 ] || fail "$name never showed a wallpaper"
  echo "$name shows a wallpaper, set $round times, $(( ($(date +%s%N) - started) / 1000000 )) ms from the start"
  last=$bitmap
}
other_bitmap() { [ "$last" = "$first" ] && last=$second || last=$first; }

# The three ways to show a 64 x 48 picture, red on its left, blue on its
# right, on the 1280 x 800 screen; the points stay clear of the desktop
# icons in the top left corner.
# ALEARO_E2E_SHOTS names a folder for a screenshot of each.
check_displays() {  # <XDG name>
  local shots=${ALEARO_E2E_SHOTS:-}
  other_bitmap; expect_applied "$1" "$last" "$red" "$blue" 64x48 stretch
  "$driver" expect 10 "$((W / 4)),$((H / 2))=$red" "$((3 * W / 4)),$((H / 2))=$blue" || fail "$1 did not stretch it"
  [ -z "$shots" ] || "$driver" shot "$shots/$1-stretch.png"
  # Tiles from the top left corner: the 20th column and the 11th row.
  other_bitmap; expect_applied "$1" "$last" "$red" "$blue" 64x48 tile
  "$driver" expect 10 "1232,504=$red" "1264,504=$blue" "1168,744=$red" "1200,24=$blue" || fail "$1 did not tile it"
  [ -z "$shots" ] || "$driver" shot "$shots/$1-tile.png"
  other_bitmap; expect_applied "$1" "$last" "$red" "$blue" 64x48 center
  "$driver" expect 10 "$((W / 2 - 16)),$((H / 2))=$red" "$((W / 2 + 16)),$((H / 2))=$blue" \
    "1232,504=!$red" "1264,504=!$blue" || fail "$1 did not centre it"
  [ -z "$shots" ] || "$driver" shot "$shots/$1-center.png"
}

case $desktop in
gsettings)
  expect_applied GNOME "$first" "$red" "$red" 8x8 stretch
  key_is org.gnome.desktop.background picture-options "'stretched'"
  key_is org.gnome.desktop.background picture-uri "$(uri_of "$first")"
  key_is org.gnome.desktop.background picture-uri-dark "$(uri_of "$first")"
  expect_applied X-Cinnamon "$first" "$red" "$red" 8x8 tile
  key_is org.cinnamon.desktop.background picture-options "'wallpaper'"
  key_is org.cinnamon.desktop.background picture-uri "$(uri_of "$first")"
  expect_applied MATE "$first" "$red" "$red" 8x8 center
  key_is org.mate.background picture-options "'centered'"
  key_is org.mate.background picture-filename "'$first'"

  # GNOME before 42: its schema, made here, has no dark picture, which
  # stays as it was.
  old="$work/old-gnome/glib-2.0/schemas"
  mkdir -p "$old"
  cp /usr/share/glib-2.0/schemas/org.gnome.desktop.enums.xml "$old/"
  sed '/<key name="picture-uri-dark"/,/<\/key>/d' /usr/share/glib-2.0/schemas/org.gnome.desktop.background.gschema.xml \
    >"$old/org.gnome.desktop.background.gschema.xml"
  glib-compile-schemas "$old"
  ! XDG_DATA_DIRS="$work/old-gnome" gsettings list-keys org.gnome.desktop.background | grep -qx picture-uri-dark \
    || fail "the old schema still has picture-uri-dark"
  XDG_DATA_DIRS="$work/old-gnome" expect_applied GNOME "$second" "$red" "$red" 8x8 tile
  key_is org.gnome.desktop.background picture-options "'wallpaper'"
  key_is org.gnome.desktop.background picture-uri "$(uri_of "$second")"
  key_is org.gnome.desktop.background picture-uri-dark "$(uri_of "$first")"

  # Refusals, each with what failed.
  XDG_DATA_DIRS="$work/none" expect_refused "gsettings answered: No schemas installed" \
    X-Cinnamon "$second" "$red" "$red" 8x8 tile
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" expect_refused "failed to commit changes to dconf" \
    MATE "$second" "$red" "$red" 8x8 tile
  key_is org.mate.background picture-filename "'$first'"
  expect_refused "plasmashell is not running on the session bus" KDE "$first" "$red" "$red" 8x8 tile
  ;;
xfce)
  command -v xfdesktop >/dev/null || fail "xfdesktop is not installed"
  start_desktop XFCE Xfdesktop xfdesktop --disable-wm-check
  check_displays XFCE
  ;;
mate)
  command -v caja >/dev/null || fail "caja is not installed"
  start_desktop MATE Caja caja -n --force-desktop
  check_displays MATE
  key_is org.mate.background picture-filename "'$last'"
  ;;
lxqt)
  command -v pcmanfm-qt >/dev/null || fail "pcmanfm-qt is not installed"
  expect_refused "pcmanfm-qt --desktop" LXQt "$first" "$red" "$blue" 64x48 stretch
  start_desktop LXQt pcmanfm-qt pcmanfm-qt --desktop --profile=lxqt
  check_displays LXQt
  echo "pcmanfm-qt keeps $(grep -F "Wallpaper=" "$XDG_CONFIG_HOME/pcmanfm-qt/lxqt/settings.conf" || true)"
  ;;
*)
  fail "no such desktop: $desktop"
  ;;
esac
echo "ok: $desktop in $(( ($(date +%s%N) - started) / 1000000 )) ms"
