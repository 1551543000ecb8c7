#!/usr/bin/env bash
# The league at scale: 10,000 nights of 3 maps and 16 players (the reports
# written by bench/league_reports.py), added to a new league in one run of
# gibtal-league, then the standings asked for. It prints the nights added a
# second, the time of table (and of table --json and page), the size of the
# database, and the peak memory of add: of all the nights and of a tenth of
# them, into a new league, and of a tenth more (other reports) into the
# league of a tenth and into the league of all, which is flat when the two
# are the same whatever the number of nights stored.
#
# Usage: bench/league.sh [NIGHTS]   (default: 10000)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
nights=${1:-10000}
work=${BENCH_WORK:-$build/league-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGIBTAL_TESTS=OFF -DGIBTAL_LEAGUE=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target gibtal-league timeit >/dev/null
league=$build/gibtal-league
timeit=$build/bench/timeit

reports=$work/reports-$nights
tenth=$((nights / 10))
if [ ! -f "$reports/night$(printf %05d "$nights").json" ]; then
  rm -rf "$reports"
  python3 "$root/bench/league_reports.py" "$reports" "$nights"
fi
if [ ! -f "$reports/more/night$(printf %05d "$tenth").json" ]; then
  rm -rf "$reports/more"
  python3 "$root/bench/league_reports.py" "$reports/more" "$tenth" 2
fi
cd "$reports"
files() { for k in $(seq 1 "$1"); do printf 'night%05d.json\n' "$k"; done; }
files "$nights" > all.txt
files "$tenth" > tenth.txt
# The reports read once, so that every run finds them in the page cache.
cat night*.json > /dev/null

run() {  # label, command: prints the label, seconds, peak kilobytes
  read -r seconds kilobytes _ < <("$timeit" "$2")
  printf '%s %s %s\n' "$1" "$seconds" "$kilobytes"
}
rm -f ../tenth.sqlite* ../all.sqlite*
read -r _ _ tenth_kb < <(run tenth "xargs -a tenth.txt $league --db ../tenth.sqlite add > /dev/null")
# One run of add for all nights: xargs would split a list longer than the
# command line may be, so the file names go through the shell's arguments.
read -r _ all_s all_kb < <(run all "$league --db ../all.sqlite add \$(cat all.txt) > /dev/null")
count=$("$league" --db ../all.sqlite table --json | python3 -c 'import json,sys; print(json.load(sys.stdin)["nights"])')
[ "$count" -eq "$nights" ] || { echo "the league holds $count nights, not $nights" >&2; exit 1; }
cp ../tenth.sqlite ../tenth-more.sqlite
cp ../all.sqlite ../all-more.sqlite
read -r _ small_kb < <(cd more && run small "$league --db ../../tenth-more.sqlite add \$(cat ../tenth.txt) > /dev/null" | cut -d' ' -f1,3)
read -r _ large_kb < <(cd more && run large "$league --db ../../all-more.sqlite add \$(cat ../tenth.txt) > /dev/null" | cut -d' ' -f1,3)
rm -f ../tenth-more.sqlite* ../all-more.sqlite*
read -r _ table_s table_kb < <(run table "$league --db ../all.sqlite table > /dev/null")
read -r _ json_s _ < <(run json "$league --db ../all.sqlite table --json > /dev/null")
read -r _ page_s _ < <(run page "$league --db ../all.sqlite page ../league.html > /dev/null")
size=$(stat -c %s ../all.sqlite)
[ ! -f ../all.sqlite-wal ] || size=$((size + $(stat -c %s ../all.sqlite-wal)))

rate=$(python3 -c "print(f'{$nights / $all_s:,.0f}')")
printf 'nights: %s of 3 maps and 16 players (%s MB of reports)\n' "$nights" \
  "$(du -cm --apparent-size night*.json | tail -1 | cut -f1)"
printf 'add:    %s s, %s nights a second; peak memory %s KB (%s KB for %s nights)\n' \
  "$all_s" "$rate" "$all_kb" "$tenth_kb" "$tenth"
printf 'add of %s more nights: peak memory %s KB into the league of %s, %s KB into the league of %s\n' \
  "$tenth" "$small_kb" "$tenth" "$large_kb" "$nights"
printf 'table:  %s s (peak memory %s KB); table --json %s s; page %s s\n' "$table_s" "$table_kb" \
  "$json_s" "$page_s"
printf 'database: %s MB\n' "$(python3 -c "print(f'{$size / 1e6:.1f}')")"
