#!/usr/bin/env bash
# The benchmark: builds gibtal in Release, writes logs of 1 and 10 million
# lines, and times in one interleaved run (five rounds after one untimed
# round, so that every file is warm):
#   floor    the I/O of the old design: the log copied to tmp.out, tmp.out read twice
#   inplace  gibtal's own I/O (bench/inplace_copy): the log copied to tmp.out
#            written over in place through the buffers of gibtal's reader and
#            writer, and read back once
#   gibtal   gibtal LOG -comma -html, 16 players
#   gibtal256  the same on a log of 256 players
#   mawk     the one-pass script bench/peer.awk on the same log
#   debug    (1 million lines only) gibtal LOG -debug, against gibtal LOG
#   words    (1 million lines only) gibtal LOG -comma -html -json -active -sorted,
#            against gibtal LOG -comma -html
# and, last, a crafted name-fix file: 256 pairs of 128-byte names shaped
# a...aba...a over 100,000 lines of 255 a's, against the same log with one
# pair that never matches.
# It prints the median of each, gibtal's ratio to both floors, lines and MB
# per second, and gibtal's peak resident memory, then the instructions a line
# (callgrind, counted, not timed) of three runs over logs of 1 million lines:
# -comma -html, -today -json -page on the log stamped by bench/stamp_log.sh,
# and -comma -html with 256 players. The last line is "ratio: X.XX", the
# ratio of gibtal to the in-place floor on the largest log.
#
# Usage: bench/run.sh [SIZES...]   (default: 1000000 10000000)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
peer=${PEER_AWK:-$root/bench/peer.awk}
rounds=${ROUNDS:-5}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 10000000)

missing=()
command -v mawk >/dev/null || missing+=(mawk)
command -v valgrind >/dev/null || missing+=(valgrind)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGIBTAL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
gibtal=$build/gibtal
timeit=$build/bench/timeit
gen=$build/bench/gen_log
inplace=$build/bench/inplace_copy

work=$build/bench-data
mkdir -p "$work"
cd "$work"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

final_ratio=""
for lines in "${sizes[@]}"; do
  log=log-$lines-16
  log256=log-$lines-256
  [ -f "$log" ] || "$gen" --lines "$lines" --players 16 --seed 1 --out "$log" --cfg gibtal.cfg
  [ -f "$log256" ] || "$gen" --lines "$lines" --players 256 --seed 1 --out "$log256" --cfg gibtal.cfg

  declare -A cmd=(
    [floor]="cat $log > tmp.out; cat tmp.out > /dev/null; cat tmp.out > /dev/null"
    [inplace]="$inplace $log tmp.out"
    [gibtal]="$gibtal $log -comma -html > /dev/null"
    [gibtal256]="$gibtal $log256 -comma -html > /dev/null"
    [mawk]="mawk -f $peer $log > /dev/null"
  )
  names=(floor inplace gibtal gibtal256 mawk)
  if [ "$lines" -le 1000000 ]; then
    cmd[plain]="$gibtal $log > /dev/null"
    cmd[debug]="$gibtal $log -debug > /dev/null"
    cmd[words]="$gibtal $log -comma -html -json -active -sorted > /dev/null"
    names+=(plain debug words)
  fi
  declare -A times=() peak=()
  for round in $(seq 0 "$rounds"); do
    for name in "${names[@]}"; do
      read -r seconds kb _ < <("$timeit" "${cmd[$name]}")
      [ "$round" -eq 0 ] && continue  # the untimed round warms the files
      times[$name]+="$seconds "
      if [ "${peak[$name]:-0}" -lt "$kb" ]; then peak[$name]=$kb; fi
    done
  done
  declare -A med=()
  for name in "${names[@]}"; do
    med[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
  done
  bytes=$(stat -c %s "$log")
  awk -v lines="$lines" -v bytes="$bytes" -v floor="${med[floor]}" -v inplace="${med[inplace]}" \
      -v g="${med[gibtal]}" \
      -v g256="${med[gibtal256]}" -v mawk="${med[mawk]}" -v plain="${med[plain]:-}" \
      -v debug="${med[debug]:-}" -v words="${med[words]:-}" -v kb="${peak[gibtal]}" \
      -v kb256="${peak[gibtal256]}" 'BEGIN {
    printf "%d lines, %.1f MB, medians of the timed rounds:\n", lines, bytes / 1e6
    printf "  floor (copy + 2 reads)   %7.3f s\n", floor
    printf "  in place (copy + 1 read) %7.3f s\n", inplace
    printf "  gibtal -comma -html      %7.3f s  %5.2f x floor  %5.2f x in place  %6.2f M lines/s  %6.1f MB/s  peak %.1f MB\n", g, g / floor, g / inplace, lines / g / 1e6, bytes / g / 1e6, kb / 1024
    printf "  the same, 256 players    %7.3f s  %5.2f x 16 players  peak %.1f MB\n", g256, g256 / g, kb256 / 1024
    printf "  mawk peer.awk            %7.3f s  gibtal %.2f x faster\n", mawk, mawk / g
    if (debug != "") printf "  gibtal -debug            %7.3f s  %5.2f x gibtal alone (%.3f s)\n", debug, debug / plain, plain
    if (words != "") printf "  + -json -active -sorted  %7.3f s  %+5.1f %% over -comma -html\n", words, (words / g - 1) * 100
  }'
  final_ratio=$(awk -v g="${med[gibtal]}" -v f="${med[inplace]}" 'BEGIN { printf "%.2f", g / f }')
  unset cmd times peak med
done
# The crafted name-fix file, in folders of their own.
crafted=$work/crafted
mkdir -p "$crafted/many" "$crafted/one"
if [ ! -f "$crafted/many/log" ]; then
  line=$(printf 'a%.0s' $(seq 255))
  for dir in many one; do
    (yes "$line" || true) | head -n 100000 | sed 's/$/\r/' > "$crafted/$dir/log"
  done
  {
    printf 'GIBTAL_CONFIG_FILE\r\n'
    for i in $(seq 0 255); do
      k=$((i % 127 + 1))
      printf '%s%s%s\254Good%d\r\n' "$(printf 'a%.0s' $(seq $k))" b \
        "$(printf 'a%.0s' $(seq $((127 - k))))" "$i"
    done
  } > "$crafted/many/gibtal.cfg"
  printf 'GIBTAL_CONFIG_FILE\r\nzzzz\254yyyy\r\n' > "$crafted/one/gibtal.cfg"
fi
declare -A crafted_times=()
for round in $(seq 0 "$rounds"); do
  for dir in many one; do
    read -r seconds _ _ < <(cd "$crafted/$dir" && "$timeit" "$gibtal log > /dev/null")
    [ "$round" -eq 0 ] && continue
    crafted_times[$dir]+="$seconds "
  done
done
many=$(tr ' ' '\n' <<<"${crafted_times[many]}" | grep . | median)
one=$(tr ' ' '\n' <<<"${crafted_times[one]}" | grep . | median)
awk -v many="$many" -v one="$one" 'BEGIN {
  printf "crafted name-fix file, 256 pairs of 128 bytes: %.3f s, %.2f x one pair that never matches (%.3f s)\n", many, many / one, one
}'
# The crafted name-fix files of bench/crafted_names.py (the worst shapes
# known for the name repair), each on its log of 1,000,000 lines, against
# the same log with one pair that never matches.
names_dir=$work/crafted-names
[ -f "$names_dir/grow/log" ] || python3 "$root/bench/crafted_names.py" "$names_dir" 1000000
name_cases=(shared sixteen nested bytes grow)
declare -A name_times=()
for round in $(seq 0 "$rounds"); do
  for name_case in "${name_cases[@]}"; do
    for dir in "$name_case" "$name_case-none"; do
      read -r seconds _ _ < <(cd "$names_dir/$dir" && "$timeit" "$gibtal log > /dev/null")
      [ "$round" -eq 0 ] && continue
      name_times[$dir]+="$seconds "
    done
  done
done
for name_case in "${name_cases[@]}"; do
  crafted_s=$(tr ' ' '\n' <<<"${name_times[$name_case]}" | grep . | median)
  none_s=$(tr ' ' '\n' <<<"${name_times[$name_case-none]}" | grep . | median)
  awk -v name="$name_case" -v c="$crafted_s" -v n="$none_s" 'BEGIN {
    printf "crafted names %-8s %7.3f s, %5.2f x one pair that never matches (%.3f s)\n", name, c, c / n, n
  }'
done
# Instructions a line, counted by callgrind on logs of 1 million lines.
count_lines=1000000
count_log=log-$count_lines-16
count_log256=log-$count_lines-256
stamped=stamped-$count_lines.log
[ -f "$count_log" ] || "$gen" --lines "$count_lines" --players 16 --seed 1 --out "$count_log" --cfg gibtal.cfg
[ -f "$count_log256" ] || "$gen" --lines "$count_lines" --players 256 --seed 1 --out "$count_log256" --cfg gibtal.cfg
[ -f "$stamped" ] || "$root/bench/stamp_log.sh" "$count_log" "$count_lines" "$stamped"
per_line() {  # LOG ARGUMENTS...: the instructions of one run, a line of LOG
  local log=$1 count
  shift
  count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$gibtal" "$log" "$@" 2>&1 >/dev/null |
    awk '/Collected :/ { print $NF }')
  awk -v c="$count" -v n="$(wc -l <"$log")" 'BEGIN { printf "%.0f", c / n }'
}
echo "instructions a line (callgrind, $count_lines lines):"
echo "  gibtal -comma -html        $(per_line "$count_log" -comma -html)"
echo "  gibtal -today -json -page  $(per_line "$stamped" -today -json -page)  (stamped)"
echo "  the same, 256 players      $(per_line "$count_log256" -comma -html)  (-comma -html)"
echo "ratio: $final_ratio"
