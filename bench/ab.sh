#!/usr/bin/env bash
# Times two builds of gibtal side by side: the same run of each, in rounds
# whose order is shuffled anew, and prints the median user + system time of
# each and how much faster or slower the second is, and the spread: the
# middle half (first to third quartile) of the rounds' own ratios of B to A.
# Two copies of one binary show the noise, which on a quiet machine is well
# under 1 %.
#
# Usage: bench/ab.sh A B [gibtal arguments after the log...]
#   A, B     two gibtal binaries
#   ROUNDS   rounds (default 31), LINES the log's size (default 1000000),
#   LOG      a log to use instead of the generated one (its folder needs a
#            gibtal.cfg)
#   CPU      a processor to pin both binaries to (taskset -c CPU), so that
#            neither moves between processors during a run
# Example: bench/ab.sh old/gibtal build/gibtal -comma -html
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: bench/ab.sh A B [arguments...]" >&2; exit 2; }
a=$(realpath "$1")
b=$(realpath "$2")
shift 2
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(-comma -html)

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
rounds=${ROUNDS:-31}
lines=${LINES:-1000000}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGIBTAL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target timeit gen_log >/dev/null
timeit=$build/bench/timeit

if [ -n "${LOG:-}" ]; then
  log=$(realpath "$LOG")
  work=$(dirname "$log")
else
  work=$build/bench-data
  mkdir -p "$work"
  log=$work/log-$lines-16
  [ -f "$log" ] || "$build/bench/gen_log" --lines "$lines" --players 16 --seed 1 --out "$log" \
    --cfg "$work/gibtal.cfg"
fi
cd "$work"

pin=()
[ -z "${CPU:-}" ] || pin=(taskset -c "$CPU")
run() { "${pin[@]}" "$timeit" "$1 $log ${args[*]} > /dev/null" | awk '{ print $3 }'; }
run "$a" >/dev/null  # warm the files
run "$b" >/dev/null
ta=()
tb=()
for _ in $(seq "$rounds"); do
  if [ $((RANDOM % 2)) -eq 0 ]; then
    ta+=("$(run "$a")")
    tb+=("$(run "$b")")
  else
    tb+=("$(run "$b")")
    ta+=("$(run "$a")")
  fi
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ma=$(median "${ta[@]}")
mb=$(median "${tb[@]}")
awk -v a="$ma" -v b="$mb" -v rounds="$rounds" 'BEGIN {
  printf "A %.4f s  B %.4f s  (median user+system of %d rounds)\n", a, b, rounds
  slower = (b > a)
  printf "B takes %.1f %% %s than A\n", (slower ? b / a - 1 : 1 - b / a) * 100, (slower ? "more" : "less")
}'
# The spread: each round's B / A, less 1, in per cent; its quartiles.
for i in "${!ta[@]}"; do
  awk -v a="${ta[$i]}" -v b="${tb[$i]}" 'BEGIN { printf "%.3f\n", (b / a - 1) * 100 }'
done | sort -n | awk '{ v[NR] = $1 } END {
  printf "B / A by round: median %+.1f %%, middle half %+.1f to %+.1f %%\n", v[int((NR + 1) / 2)],
    v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)]
}'
