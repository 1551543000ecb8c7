#!/usr/bin/env bash
# Renders the sample match's HTML report in headless Chromium and saves it as
# docs/report.png (make demo first writes the report). Chromium comes from
# Debian's package "chromium", or from CHROMIUM=/path/to/chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
make demo >/dev/null
browser=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
if [ -z "$browser" ]; then
  echo "no chromium found: install Debian's chromium or set CHROMIUM" >&2
  exit 1
fi
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars "--user-data-dir=$profile"
       --window-size=900,720 "--screenshot=$root/docs/report.png")
# Chromium will not start as root without this; users' runs keep its sandbox.
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
"$browser" "${flags[@]}" "file://$root/build/demo/qconsole.htm" 2>/dev/null
echo "wrote docs/report.png"
