#!/usr/bin/env bash
# The words of today's logs on a stamped log: the benchmark log with
# "[HH:MM:SS] " before every line (the clock a second on every 100 lines),
# an entering and a leaving line of a player every 1,000 lines and a
# banner line every LINES/100 lines (so a hundred maps), timed side by side
# by ab.sh:
#   A  gibtal LOG -stamps -json -page
#   B  gibtal LOG -today -json -page
# then the peak resident memory of B. With NAMES (1 to 64), the log begins
# with that many renames to long names ("Kat1 renamed to Kitty Cat1") of
# players who never play: B then looks at every line as names are
# followed.
#
# Usage: bench/today.sh   (LINES, default 10000000; ROUNDS, default 11;
#                          NAMES, default 0)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
lines=${LINES:-10000000}
rounds=${ROUNDS:-11}
names=${NAMES:-0}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGIBTAL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target gibtal timeit gen_log >/dev/null
work=$build/bench-today
mkdir -p "$work"
plain=$work/log-$lines
log=$work/stamped-$lines.log
if [ ! -f "$log" ]; then
  "$build/bench/gen_log" --lines "$lines" --players 16 --seed 1 --out "$plain" --cfg "$work/gibtal.cfg"
  "$root/bench/stamp_log.sh" "$plain" "$lines" "$log"
  rm -f "$plain"
fi
if [ "$names" -gt 0 ]; then
  named=$work/named-$lines-$names.log
  if [ ! -f "$named" ]; then
    for i in $(seq 1 "$names"); do
      printf '[19:59:59] Kat%d renamed to Kitty Cat%d\r\n' "$i" "$i"
    done >"$named.part"
    cat "$log" >>"$named.part"
    mv "$named.part" "$named"
  fi
  log=$named
fi

for words in stamps today; do
  cat >"$work/gibtal-$words" <<SCRIPT
#!/bin/sh
exec "$build/gibtal" "\$@" -$words -page
SCRIPT
  chmod +x "$work/gibtal-$words"
done
echo "A: -stamps -json -page, B: -today -json -page, on $(wc -l <"$log") lines"
ROUNDS=$rounds LOG=$log "$root/bench/ab.sh" "$work/gibtal-stamps" "$work/gibtal-today" -json
cd "$work"
echo "peak memory of -today -json -page: $("$build/bench/timeit" "$build/gibtal $log -today -json -page > /dev/null" | awk '{ print $2 }') KB"
