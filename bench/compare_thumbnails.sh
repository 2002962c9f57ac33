#!/usr/bin/env bash
# Thumbnails of forty 4000 x 3000 JPEGs, ours beside vipsthumbnail and
# gdk-pixbuf-thumbnailer on the same pictures in the same run, on one thread
# and on every core; then the cost of the hostile JPEGs.
#   bench/compare_thumbnails.sh [build folder]
set -euo pipefail
build=${1:-build}
tool=$build/bench/alearo_imaging_tool
pictures=$build/bench/pictures
hostile=$build/bench/hostile
cores=$(nproc)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$tool" photos "$pictures" 40 >/dev/null
mapfile -t photos < <(ls "$pictures"/photo-*.jpg)
echo "== ${#photos[@]} pictures, $(du -sh "$pictures" | cut -f1) in all, $cores cores"

echo "== ours (Google Benchmark)"
ALEARO_BENCH_PICTURES=$pictures "$build/bench/alearo_imaging_bench" --benchmark_counters_tabular=true

# Milliseconds per picture of a command run over all the pictures.
per_picture() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  awk -v ns=$((end - start)) -v n=${#photos[@]} 'BEGIN { printf "%8.2f ms/picture\n", ns / 1e6 / n }'
}

vips_one() { VIPS_CONCURRENCY=1 vipsthumbnail -s 128 -o "$out/%s-v1.png" "${photos[@]}"; }
vips_all() { printf '%s\0' "${photos[@]}" | xargs -0 -n 4 -P "$cores" vipsthumbnail -s 128 -o "$out/%s-va.png"; }
gdk_one() { for p in "${photos[@]}"; do gdk-pixbuf-thumbnailer -s 128 "$p" "$out/$(basename "$p").g1.png"; done; }
gdk_all() { printf '%s\0' "${photos[@]}" | xargs -0 -I{} -P "$cores" sh -c 'gdk-pixbuf-thumbnailer -s 128 "$1" "$2/$(basename "$1").ga.png"' _ {} "$out"; }

echo "== other tools, 128-pixel thumbnails (warm-up run first, then timed)"
for run in vips_one vips_all gdk_one gdk_all; do
  "$run" >/dev/null 2>&1
  printf '%-10s' "$run"
  per_picture "$run"
done

echo "== hostile JPEGs, and the largest JPEG that is read: time and peak memory of a process that reads one"
"$tool" hostile "$hostile" >/dev/null
"$tool" largest "$hostile" >/dev/null
for f in "$hostile"/*.jpg; do
  for mode in decode thumb; do
    /usr/bin/time -f "   process: %e s, peak RSS %M KB" "$tool" "$mode" "$f" 2>&1
  done
done
