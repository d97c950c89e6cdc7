#!/usr/bin/env bash
# Takes the README's screenshots from the running program on a virtual display:
#   docs/aboutbox.png    the About box as it shows at start
#   docs/mainwindow.png  the main window during a run (coupling 50, 10 observations)
# Needs the Debian packages xvfb and xdotool, and a build in build/ (bash setup.sh test makes one).
set -euo pipefail
cd "$(dirname "$0")/../.."
SCRIPT=take-screenshots SIZE=1024x768 DEFAULT_DISPLAY=97
. tools/screenshots/virtual-display.sh

# The English texts, whatever the locale says.
"$ZORBAT" --language en >/dev/null 2>&1 &
ZORBAT_PID=$!

# grab ID FILE: saves the window's area of the screen
grab() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  "$GRAB" "$2" "$X" "$Y" "$WIDTH" "$HEIGHT"
}
# click ID X Y: a left click at X, Y inside the window
click() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

ABOUT=$(window About)
sleep 0.5
grab "$ABOUT" docs/aboutbox.png
click "$ABOUT" 480 312                 # OK
MAIN=$(window "Probability Density Function of the Correlation Coefficient")
click "$MAIN" 344 58                   # the coupling scroll bar takes the focus ...
xdotool key --delay 5 --repeat 50 Right  # ... and moves to 50
click "$MAIN" 184 21                   # Start
sleep 3
grab "$MAIN" docs/mainwindow.png
click "$MAIN" 184 56                   # Stop
click "$MAIN" 64 21                    # Exit
wait "$ZORBAT_PID"
echo "take-screenshots: wrote docs/aboutbox.png and docs/mainwindow.png"
