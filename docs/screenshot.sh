#!/usr/bin/env bash
# Renders the sample match's reports in headless Chromium (make demo first
# writes them): the HTML fragment as docs/report.png, and the page of -page
# as docs/page.png, shown at a phone's width and at a desktop's side by side.
# Chromium comes from Debian's package "chromium", or from
# CHROMIUM=/path/to/chromium.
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
       --disable-component-update --disable-sync --hide-scrollbars "--user-data-dir=$profile")
# Chromium will not start as root without this; users' runs keep its sandbox.
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
shot() {  # shot WIDTH,HEIGHT PNG URL
  "$browser" "${flags[@]}" "--window-size=$1" "--screenshot=$2" "$3" 2>/dev/null
}
shot 900,720 "$root/docs/report.png" "file://$root/build/demo/qconsole.htm"
echo "wrote docs/report.png"

# The page in two frames: 390 pixels wide, as on a phone, and 1100.
phone=390 desktop=1100 height=1380 gap=24
cat > build/demo/page-shot.html <<HTML
<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
body{margin:0;padding:${gap}px;background:#30343b;display:flex;gap:${gap}px;align-items:flex-start}
iframe{border:0;border-radius:12px;background:#101318;height:${height}px}
</style></head><body>
<iframe style="width:${phone}px" src="qconsole.html"></iframe>
<iframe style="width:${desktop}px" src="qconsole.html"></iframe>
</body></html>
HTML
shot "$((phone + desktop + 3 * gap)),$((height + 2 * gap))" "$root/docs/page.png" \
  "file://$root/build/demo/page-shot.html"
echo "wrote docs/page.png"

# The league's page of the demo's nights, likewise (a build without the
# league skips it).
if [ -f build/demo/nights/league.html ]; then
  sed -e "s/qconsole.html/league.html/g" build/demo/page-shot.html > build/demo/nights/page-shot.html
  shot "$((phone + desktop + 3 * gap)),$((height + 2 * gap))" "$root/docs/league.png" \
    "file://$root/build/demo/nights/page-shot.html"
  echo "wrote docs/league.png"
fi
