#!/usr/bin/env bash
# Peak memory and time of the logs that make the clock and the maps keep
# the most: 10 million stamped lines (LINES) of 200 players with -clock, in
# five shapes, and with -maps -json the benchmark log with a banner before
# every kill line, a banner on every line, and 100,000 maps (MAPS) of 256
# entering players. Each is printed as "<log> <arguments>: <seconds> s,
# <peak KB> KB, <cpu seconds> s user+system".
#
# Usage: bench/memory_shapes.sh [GIBTAL]   (default: the build of build-bench)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
lines=${LINES:-10000000}
maps=${MAPS:-100000}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGIBTAL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target gibtal timeit gen_log >/dev/null
gibtal=$(realpath "${1:-$build/gibtal}")
work=$build/bench-shapes
mkdir -p "$work"
cd "$work"
[ -f gibtal.cfg ] || echo GIBTAL_CONFIG_FILE >gibtal.cfg

# shape: turn (entering and leaving in turn), enter (entering only), back
# (a stamp 12 hours back every other line), dates (years 0000 to 9999 in
# turn), long (255-byte leaving lines).
clock_log() {
  [ -f "$1.log" ] || awk -v n="$lines" -v shape="$1" 'BEGIN {
    pad = sprintf("%200s", ""); gsub(/ /, "x", pad)
    for (i = 0; i < n; i++) {
      p = "P" (i % 200)
      if (shape == "dates") {
        printf "%04d-03-04 10:00:%02d %s entered the game\r\n", i % 10000, i % 60, p
        continue
      }
      s = (shape == "back" && i % 2) ? 0 : 43200 + (i % 3600)
      stamp = sprintf("[%02d:%02d:%02d]", int(s / 3600) % 24, int(s / 60) % 60, s % 60)
      if (shape == "enter") line = p " entered the game"
      else if (shape == "long") line = p " left the game with 3 frags " pad
      else line = (i % 2) ? p " left the game with 3 frags" : p " entered the game"
      printf "%s %s\r\n", stamp, line
    }
  }' >"$1.log"
}

measure() {
  echo "$*: $("$build/bench/timeit" "$gibtal $* > /dev/null" |
    awk '{ printf "%s s, %s KB, %s s user+system", $1, $2, $3 }')"
}

for shape in turn enter back dates long; do
  clock_log "$shape"
  measure "$shape.log" -clock
done

[ -f plain.log ] || "$build/bench/gen_log" --lines "$lines" --players 16 --seed 1 --out plain.log \
  --cfg gibtal.cfg
[ -f kill-banners.log ] || awk '/ by | rides | eats | accepts | smokes | chewed | ate / {
  printf "VERSION 1.09 SERVER (34425 CRC)\r\n" } { print }' plain.log >kill-banners.log
[ -f all-banners.log ] || awk '{ printf "VERSION 1.09 SERVER (34425 CRC)\r\n" }' plain.log \
  >all-banners.log
[ -f maps256.log ] || awk -v maps="$maps" 'BEGIN {
  for (m = 0; m < maps; m++) {
    printf "VERSION 1.09 SERVER (34425 CRC)\r\n"
    for (p = 0; p < 256; p++) printf "[10:%02d:%02d] P%d entered the game\r\n", (m / 60) % 60, m % 60, p
  }
}' >maps256.log
[ -f maps256-plain.log ] || grep -v VERSION maps256.log >maps256-plain.log
for log in plain kill-banners all-banners; do measure "$log.log" -maps -json; done
for log in maps256 maps256-plain; do measure "$log.log" -clock -maps -json; done
