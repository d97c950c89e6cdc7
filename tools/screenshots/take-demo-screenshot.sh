#!/usr/bin/env bash
# Takes the README's picture of the chart demo on a virtual display, with a rubber band being drawn:
#   docs/chartdemo.png
# Needs the Debian packages xvfb and xdotool, and a build in build/ (bash setup.sh test makes one).
set -euo pipefail
cd "$(dirname "$0")/../.."
DEMO=build/tools/chartdemo/chartdemo
GRAB=build/tools/screenshots/grabscreen
for tool in Xvfb xdotool "$DEMO" "$GRAB"; do
  command -v "$tool" >/dev/null || { echo "take-demo-screenshot: $tool is missing" >&2; exit 1; }
done

export DISPLAY=:${SCREENSHOT_DISPLAY:-96}
Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
XVFB=$!
"$DEMO" >/dev/null 2>&1 &
DEMO_PID=$!
trap 'kill $DEMO_PID $XVFB 2>/dev/null || true' EXIT
sleep 1

ID=""
for _ in $(seq 50); do
  ID=$(xdotool search --onlyvisible --name '^zorbat chart demo$' 2>/dev/null | head -1) && [ -n "$ID" ] && break
  sleep 0.1
done
[ -n "$ID" ] || { echo "take-demo-screenshot: no demo window" >&2; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$ID")"
# at X, Y inside the window
at() { echo $((X + $1)) $((Y + $2)); }

# The rubber band mode by the keyboard (the mode box's shortcut, then the fifth entry; without a window
# manager the window takes the keys after a click, here on the status line) ...
xdotool mousemove $(at 500 492) click 1
sleep 0.3
xdotool key --delay 100 alt+m Home Down Down Down Down
sleep 0.2
# ... and a band dragged from near the first minimum to the second maximum, still held.
xdotool mousemove $(at 215 300) mousedown 1
for p in "260 250" "330 200" "400 170" "452 158"; do xdotool mousemove $(at $p); sleep 0.1; done
sleep 0.3
"$GRAB" docs/chartdemo.png "$X" "$Y" "$WIDTH" "$HEIGHT"
xdotool mouseup 1
echo "take-demo-screenshot: wrote docs/chartdemo.png"
