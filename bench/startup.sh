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

. "$(dirname "$0")/../tests/e2e/session.sh"
trap 'kill ${wm:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
sleep 1

export QT_QPA_PLATFORM=xcb
settle=1000

measure() { # name program
  "$probe" "$settle" "$2" >>"$work/$1" \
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
field() { sed "s/.*$2=\([0-9.]*\).*/\1/" "$1"; }
summary() { # file -> "min median max cpu_median rss_median_MB"
  local ms
  ms=$(field "$1" map_ms | sort -n)
  echo "$(head -1 <<<"$ms") $(median <<<"$ms") $(tail -1 <<<"$ms") $(field "$1" cpu_ms | median)" \
    "$(field "$1" rss_kb | median | awk '{ printf "%.1f", $1 / 1024 }')"
}
read -r amin amed amax acpu arss < <(summary "$work/alearo")
read -r emin emed emax ecpu erss < <(summary "$work/empty")
row='%-14s %9s %10s %9s %12s %8s\n'
printf "$row" "" "min ms" "median ms" "max ms" "CPU ms (med)" "RSS MB"
printf "$row" "Alearo" "$amin" "$amed" "$amax" "$acpu" "$arss"
printf "$row" "empty window" "$emin" "$emed" "$emax" "$ecpu" "$erss"
awk -v a="$amed" -v e="$emed" -v ac="$acpu" -v ec="$ecpu" -v ar="$arss" -v er="$erss" -v n="$runs" \
  'BEGIN { printf "ratio: time %.2fx, CPU %.2fx, memory %.2fx (%s runs each)\n", a / e, ac / ec, ar / er, n }'
