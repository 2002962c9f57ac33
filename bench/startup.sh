#!/usr/bin/env bash
# Start-up, side by side: Alearo and an empty Qt window of the same size, on a
# private X server under a real window manager, measured the same way in one
# run: milliseconds from the exec to the first mapped window, and resident
# memory once the program has settled on its first page.
#
# bench/startup.sh <alearo> <empty_window> <startup_probe> [runs]
set -euo pipefail
alearo=$1 empty=$2 probe=$3 runs=${4:-15}
command -v openbox >/dev/null || { echo "openbox is missing: tools/setup bench/packages.txt"; exit 1; }

work=$(mktemp -d)
trap 'kill ${wm:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
sleep 1

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
settle=1000

measure() { # name program
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" "$probe" "$settle" "$2" >>"$work/$1" \
    || { echo "the probe failed on $2"; exit 1; }
}

# One start of each to warm the file caches, then alternate so that both
# programs meet the same machine.
measure warm "$alearo"
measure warm "$empty"
for _ in $(seq "$runs"); do
  measure alearo "$alearo"
  measure empty "$empty"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
summary() { # file -> "min median max rss_median_MB"
  local ms rss
  ms=$(sed 's/.*map_ms=\([0-9.]*\).*/\1/' "$1" | sort -n)
  rss=$(sed 's/.*rss_kb=\([0-9]*\).*/\1/' "$1" | median)
  echo "$(head -1 <<<"$ms") $(median <<<"$ms") $(tail -1 <<<"$ms") $(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')"
}
read -r amin amed amax arss < <(summary "$work/alearo")
read -r emin emed emax erss < <(summary "$work/empty")
printf '%-14s %10s %10s %10s %12s\n' "" "min ms" "median ms" "max ms" "RSS MB"
printf '%-14s %10s %10s %10s %12s\n' "Alearo" "$amin" "$amed" "$amax" "$arss"
printf '%-14s %10s %10s %10s %12s\n' "empty window" "$emin" "$emed" "$emax" "$erss"
awk -v a="$amed" -v e="$emed" -v ar="$arss" -v er="$erss" \
  'BEGIN { printf "ratio: time %.2fx, memory %.2fx (%s runs each)\n", a / e, ar / er, '"$runs"' }'
