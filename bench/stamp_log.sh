#!/usr/bin/env bash
# Writes a stamped log from a log of gen_log: "[HH:MM:SS] " before every
# line (the clock a second on every 100 lines), an entering and a leaving
# line of a player every 1,000 lines and a banner line every LINES/100
# lines (so a hundred maps).
#
# Usage: bench/stamp_log.sh PLAIN LINES OUT
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: bench/stamp_log.sh PLAIN LINES OUT" >&2; exit 2; }
awk -v maps=$(($2 / 100)) '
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
  }' "$1" >"$3.part"
mv "$3.part" "$3"
