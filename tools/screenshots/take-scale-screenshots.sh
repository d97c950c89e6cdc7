#!/usr/bin/env bash
# Takes the README's pictures of the main window after a run at screen scales 1, 1.5 and 2:
#   docs/window-scale-1.png  docs/window-scale-1.5.png  docs/window-scale-2.png
# Needs the Debian packages xvfb and xdotool, and a build in build/ (bash setup.sh test makes one).
set -euo pipefail
cd "$(dirname "$0")/../.."
SCRIPT=take-scale-screenshots SIZE=2048x1536 DEFAULT_DISPLAY=98
. tools/screenshots/virtual-display.sh
# Remembered choices of a user stay out of the pictures.
export XDG_CONFIG_HOME
XDG_CONFIG_HOME=$(mktemp -d)

# click ID X Y: a left click at X, Y of the window's layout, in the screen's pixels at scale $SCALE
click() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove "$(awk "BEGIN { print int($X + $2 * $SCALE) }")" "$(awk "BEGIN { print int($Y + $3 * $SCALE) }")" click 1
}

for SCALE in 1 1.5 2; do
  QT_SCALE_FACTOR=$SCALE "$ZORBAT" --language en >/dev/null 2>&1 &
  ZORBAT_PID=$!
  ABOUT=$(window About)
  sleep 0.5
  click "$ABOUT" 480 312                 # OK
  MAIN=$(window "Probability Density Function of the Correlation Coefficient")
  click "$MAIN" 184 21                   # Start
  sleep 3
  click "$MAIN" 184 56                   # Stop
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$MAIN")"
  "$GRAB" "docs/window-scale-$SCALE.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
  click "$MAIN" 64 21                    # Exit
  wait "$ZORBAT_PID"
done
rm -rf "$XDG_CONFIG_HOME"
echo "take-scale-screenshots: wrote docs/window-scale-1.png, -1.5.png and -2.png"
