#!/usr/bin/env bash
# Checks bench/peer.awk on a small log of hand-counted cases: every kind of
# key (words 2 to 4, 2 and 4, 2 to 4 and 6, 2 to 5, the two odd kill rows,
# "died"), a killer followed by further words, a two-word suicide with and
# without a fourth word, a phrase with a full stop, extra blanks, CR LF ends.
# Exits 77 (skipped) when mawk is not installed.
set -euo pipefail
command -v mawk >/dev/null || { echo "mawk not installed" >&2; exit 77; }
peer=$(cd "$(dirname "$0")" && pwd)/peer.awk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\r\n' \
  "Al was nailed by Bob" \
  "Al was nailed by Bob extra" \
  "Bob chewed on Al's boomstick" \
  "Cy ate 2 loads of Al's buckshot today" \
  "Al was gibbed by Cy's grenade" \
  "Al eats Bob's pineapple" \
  "Cy died" \
  "Cy blew up" \
  "Cy blew up now" \
  "Al fell to his death" \
  "Al discharges into the water." \
  "Bob sucks it down hard" \
  "Al was squished" \
  "Al was nailed by" \
  "  Bob   was  nailed by   Cy  " \
  "You got the Nailgun" \
  "" >"$work/log"
# name kills deaths suicides frags, by first appearance.
printf '%s\n' "Al 2 5 2 0" "Bob 2 2 1 1" "Cy 2 1 2 0" >"$work/expected"
mawk -f "$peer" "$work/log" >"$work/got"
diff -u "$work/expected" "$work/got"
