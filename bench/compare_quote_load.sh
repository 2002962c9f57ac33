#!/usr/bin/env bash
# Loads the 100 000-quote archive as the Quote page does and pulls the same entry
# with `unzip -p | wc -l`, in one run; prints both times and their ratio and
# fails when the load takes more than twice as long.
#   bench/compare_quote_load.sh [path of alearo_bench]
set -euo pipefail
bench=${1:-build/bench/alearo_bench}
csv=$("$bench" --benchmark_filter='BM_QuoteLoad|BM_UnzipPipeWcL' --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
awk -F, '
  $1 ~ /BM_QuoteLoad.*_median/    { load = $3 }
  $1 ~ /BM_UnzipPipeWcL.*_median/ { unzip = $3 }
  END {
    if (!load || !unzip) { print "missing results"; exit 2 }
    ratio = load / unzip
    printf "quote load %.1f ms, unzip -p | wc -l %.1f ms (medians of 5), ratio %.2f\n", load, unzip, ratio
    exit ratio > 2
  }' <<<"$csv"
