#!/usr/bin/env bash
# The cost check: the instructions of one run of gibtal, counted by
# valgrind's callgrind (repeatable, unlike time), against the budget kept in
# bench/cost-budget. The run is `gibtal log -comma -html` on the fixed
# 100,000-line log of gen_log (16 players, seed 1) with its gibtal.cfg, in a
# folder where an earlier run has left tmp.out, as a user's folder has it.
#
# Usage: bench/cost.sh check BUILD   fails when the run of BUILD/gibtal takes
#                                    more than the budget and its tolerance
#        bench/cost.sh write BUILD   measures and writes the budget anew
#                                    (make cost-budget)
set -euo pipefail

mode=${1:-}
build=${2:-}
if [ "$mode" != check ] && [ "$mode" != write ] || [ -z "$build" ]; then
  echo "usage: bench/cost.sh check|write BUILD" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
budget_file=$root/bench/cost-budget
gibtal=$(realpath "$build/gibtal")
gen=$(realpath "$build/bench/gen_log")
lines=100000
# Parts per thousand by which the count may pass the budget: 5 is 0.5 %.
tolerance=5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$gen" --lines "$lines" --players 16 --seed 1 --out game.log --cfg gibtal.cfg
"$gibtal" game.log -comma -html >/dev/null
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$gibtal" game.log -comma -html >/dev/null 2>"$work/valgrind.txt"
count=$(awk '/^summary:/ { print $2 }' "$work/callgrind.out")
if [ -z "$count" ]; then
  echo "cost: callgrind gave no count" >&2
  cat "$work/valgrind.txt" >&2
  exit 1
fi

if [ "$mode" = write ]; then
  {
    echo "# The instructions of gibtal game.log -comma -html on the 100,000-line log"
    echo "# of bench/cost.sh, counted by callgrind; written by make cost-budget."
    echo "$count"
  } >"$budget_file"
  echo "cost: budget written: $count instructions"
  exit 0
fi

budget=$(grep -v '^#' "$budget_file" | head -1)
limit=$((budget + budget * tolerance / 1000))
change=$(awk -v c="$count" -v b="$budget" 'BEGIN { printf "%+.2f", (c - b) * 100 / b }')
echo "cost: $count instructions, budget $budget ($change %), limit $limit"
if [ "$count" -gt "$limit" ]; then
  echo "cost: the run takes $change % more instructions than its budget, past the tolerance of 0.5 %;" \
    "if that is meant, make cost-budget writes the new budget" >&2
  exit 1
fi
floor=$((budget - budget * tolerance / 1000))
if [ "$count" -lt "$floor" ]; then
  echo "cost: the run takes $change % fewer instructions than its budget: make cost-budget keeps the gain"
fi
