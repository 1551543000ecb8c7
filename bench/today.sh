#!/usr/bin/env bash
# The words of today's logs on a stamped log: the benchmark log with
# "[HH:MM:SS] " before every line (the clock a second on every 100 lines),
# an entering and a leaving line of a player every 1,000 lines and a
# banner line every LINES/100 lines (so a hundred maps), timed side by side
# by ab.sh:
#   A  gibtal LOG -stamps -json -page
#   B  gibtal LOG -today -json -page
# then the peak resident memory of B.
#
# Usage: bench/today.sh   (LINES, default 10000000; ROUNDS, default 11)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
lines=${LINES:-10000000}
rounds=${ROUNDS:-11}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGIBTAL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target gibtal timeit gen_log >/dev/null
work=$build/bench-today
mkdir -p "$work"
plain=$work/log-$lines
log=$work/stamped-$lines.log
if [ ! -f "$log" ]; then
  "$build/bench/gen_log" --lines "$lines" --players 16 --seed 1 --out "$plain" --cfg "$work/gibtal.cfg"
  awk -v maps=$((lines / 100)) '
    BEGIN {
      split("Ranger Gibber Vortex Sledge Morgoth Fragula Zap_Man Dr.Freak Nailz Quadro Spike Thresh Kane Bonzo Mr.Pink Wraith", names, " ")
    }
    function stamp(n,   s) {
      s = 20 * 3600 + int(n / 100)
      return sprintf("[%02d:%02d:%02d] ", int(s / 3600) % 24, int(s / 60) % 60, s % 60)
    }
    {
      sub(/\r$/, "")
      if (NR % maps == 1) printf "%sVERSION 1.09 SERVER (34425 CRC)\r\n%s\002Map %d\r\n", stamp(NR), stamp(NR), NR / maps
      if (NR % 1000 == 1) printf "%s%s entered the game\r\n", stamp(NR), names[int(NR / 1000) % 16 + 1]
      if (NR % 1000 == 500) printf "%s%s left the game with 3 frags\r\n", stamp(NR), names[int(NR / 1000) % 16 + 1]
      printf "%s%s\r\n", stamp(NR), $0
    }' "$plain" >"$log"
  rm -f "$plain"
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
