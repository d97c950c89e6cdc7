#!/usr/bin/env bash
# Takes the README's pictures of the sample window beside the main window:
#   docs/sample-window-step.png    step by step, 12 samples from seed 2026, coupling 40
#   docs/sample-window-normal.png  20 samples a second, bivariate normal population, coupling -80 (German)
# Needs the Debian packages xvfb and xdotool, and a build in build/ (bash setup.sh test makes one).
set -euo pipefail
cd "$(dirname "$0")/../.."
SCRIPT=take-sample-screenshots SIZE=1280x800 DEFAULT_DISPLAY=97
. tools/screenshots/virtual-display.sh
export XDG_CONFIG_HOME

# click ID X Y [BUTTON]: a click at X, Y of the window
click() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click "${4:-1}"
}

# picture LANGUAGE SETTINGS COUPLING FILE ACTIONS...: the coupling's position -100..100
picture() {
  local language=$1 settings=$2 coupling=$3 file=$4
  shift 4
  XDG_CONFIG_HOME=$(mktemp -d)
  mkdir -p "$XDG_CONFIG_HOME/zorbat"
  printf '%b' "$settings" >"$XDG_CONFIG_HOME/zorbat/zorbat.ini"
  "$ZORBAT" --language "$language" >/dev/null 2>&1 &
  local pid=$!
  local about main samples
  about=$(window "$([ "$language" = de ] && echo Info || echo About)")
  sleep 0.5
  click "$about" 480 312                 # OK
  main=$(xdotool search --onlyvisible --name "^(Probability|Wahrscheinlichkeit|Dichte)" | head -1)
  click "$main" 345 58                   # the coupling scroll bar takes the focus
  # Arrow keys move it by one position from 0.
  xdotool key --repeat "${coupling#-}" --delay 5 "$([ "$coupling" -lt 0 ] && echo Left || echo Right)"
  click "$main" 330 350 3                # the chart's menu: Watch samples
  sleep 0.4
  xdotool key --delay 50 Down Down Down Down Down Down Down Return
  samples=$(window "$([ "$language" = de ] && echo "Stichproben ansehen" || echo "Watch samples")")
  sleep 0.5
  "$@" "$main" "$samples"
  local mx my
  eval "$(xdotool getwindowgeometry --shell "$main")"
  mx=$X my=$Y
  eval "$(xdotool getwindowgeometry --shell "$samples")"
  "$GRAB" "$file" "$mx" "$my" $((X + WIDTH - mx)) $((Y + HEIGHT - my))
  click "$main" 64 21                    # Exit
  wait "$pid"
  rm -rf "$XDG_CONFIG_HOME"
}

twelve_steps() {
  click "$1" 184 21                      # Start: the run waits for steps
  click "$2" 220 20                      # the sample window takes the keys
  for _ in $(seq 12); do xdotool key space; sleep 0.15; done   # Space: one sample each
}
three_seconds() {
  click "$1" 184 21
  sleep 3
  click "$1" 184 56                      # Stop
  sleep 0.3
}

picture en '[samples]\nseed=2026\nspeed=step\n' 40 docs/sample-window-step.png twelve_steps
picture de '[samples]\nseed=2026\nspeed=20-per-second\n[teaching]\nnormal-population=true\n' -80 \
  docs/sample-window-normal.png three_seconds
echo "take-sample-screenshots: wrote docs/sample-window-step.png and docs/sample-window-normal.png"
