#!/bin/bash
# Measures each fuzz target's executions a second on one processor, by turns with the floor (a
# target that checks nothing), ROUNDS rounds of SECONDS each, and prints the median of each and
# the target's share of the floor. The targets start from their seed corpora, as make fuzz does.
# FUZZ_CPU=N pins every run to processor N.
# Usage: tools/fuzz_rates.sh BUILD_DIR SECONDS ROUNDS TARGET...
set -eu
build=$1 seconds=$2 rounds=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs fuzz target $1 (a binary) for $seconds on seeds $2...; prints its executions a second.
rate() {
  local binary=$1
  shift
  rm -rf "$work/corpus" && mkdir "$work/corpus"
  ${FUZZ_CPU:+taskset -c "$FUZZ_CPU"} "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "$@" >"$work/log" 2>&1 || true
  awk '/^stat::average_exec_per_sec/ { print $2 }' "$work/log"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

printf '%-16s %12s %12s %8s\n' target "exec/s" "floor exec/s" share
for target in "$@"; do
  seeds=()
  for folder in fuzz/corpus/$target tests/fuzz/regressions/$target; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  : >"$work/target.rates" && : >"$work/floor.rates"
  for _ in $(seq "$rounds"); do
    rate "$build/fuzz/fuzz_$target" "${seeds[@]}" >>"$work/target.rates"
    rate "$build/fuzz/fuzz_floor" >>"$work/floor.rates"
  done
  t=$(median <"$work/target.rates") f=$(median <"$work/floor.rates")
  printf '%-16s %12d %12d %7.2f%%\n' "$target" "$t" "$f" "$(echo "100 * $t / $f" | bc -l)"
done
