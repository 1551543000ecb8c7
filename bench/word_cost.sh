#!/usr/bin/env bash
# What an option word costs: the benchmark log (LINES, default 1000000)
# timed side by side by ab.sh, as
#   A  gibtal LOG -comma -html
#   B  gibtal LOG -comma -html WORD...
# and, for words that let more lines into the temporary log, how many more.
#
# Usage: bench/word_cost.sh WORD...   e.g. bench/word_cost.sh -obits
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/word_cost.sh WORD..." >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
lines=${LINES:-1000000}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGIBTAL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target gibtal timeit gen_log >/dev/null
work=$build/bench-data
mkdir -p "$work"
log=$work/log-$lines-16
[ -f "$log" ] || "$build/bench/gen_log" --lines "$lines" --players 16 --seed 1 --out "$log" \
  --cfg "$work/gibtal.cfg"

words=("$@")
cat >"$work/gibtal-plain" <<SCRIPT
#!/bin/sh
exec "$build/gibtal" "\$@"
SCRIPT
cat >"$work/gibtal-words" <<SCRIPT
#!/bin/sh
exec "$build/gibtal" "\$@" ${words[*]}
SCRIPT
chmod +x "$work/gibtal-plain" "$work/gibtal-words"
echo "A: -comma -html, B: -comma -html ${words[*]}"
LOG=$log "$root/bench/ab.sh" "$work/gibtal-plain" "$work/gibtal-words" -comma -html
cd "$work"
"$build/gibtal" "$log" >/dev/null && plain=$(wc -l <tmp.out)
"$build/gibtal" "$log" "${words[@]}" >/dev/null && more=$(wc -l <tmp.out)
echo "tmp.out: $plain lines, $more with ${words[*]}"
