#!/usr/bin/env bash
# Installs the build into a fresh prefix, as `make install` does, and checks
# that a desktop would take what lands there: every file in its standard place,
# the desktop entry and the AppStream metadata accepted by the desktop's own
# validators, and icons of the sizes their folders name.
set -euo pipefail
build=$1 prefix=$2
rm -rf "$prefix"
env -u DESTDIR cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.qelvar.Alearo
fail=0
problem() { echo "FAILED: $*"; fail=1; }

[ -x "$prefix/bin/alearo" ] || problem "no program in bin/"
[ -s "$prefix/share/alearo/Quote.db" ] || problem "no Quote.db in share/alearo/"
[ ! -e "$prefix/bin/Quote.db" ] || problem "Quote.db beside the program: the installed lookup would go untested"

entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
desktop-file-validate "$entry" || problem "desktop-file-validate refuses $entry"
appstreamcli validate --no-net "$metainfo" || problem "appstreamcli refuses $metainfo"
# The metadata together with the entry and icons it points to, as a software
# centre reads an installed tree.
appstreamcli validate-tree --no-net "$prefix" || problem "appstreamcli refuses the installed tree"

exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$prefix/bin/${exec_line%% *}" ] || problem "the entry starts \"$exec_line\", which is not in bin/"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || problem "the entry names another icon"

# A PNG's width and height are the two big-endian words after its IHDR tag.
for size in 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -s "$icon" ]; then problem "no icon at $icon"; continue; fi
    [ "$(od -An -tx1 -j1 -N3 "$icon" | tr -d ' \n')" = 504e47 ] || { problem "$icon is no PNG"; continue; }
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || problem "$icon is ${width}x$height"
done

[ "$fail" -eq 0 ] && echo "ok: installed in $prefix"
exit "$fail"
