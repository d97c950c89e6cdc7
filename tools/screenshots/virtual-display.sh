# Sourced by the screenshot scripts: the program and the grabber from build/, a virtual display of
# $SIZE (width x height) on display ${SCREENSHOT_DISPLAY:-$DEFAULT_DISPLAY} that ends with the script,
# and window NAME, the id of the first visible window titled NAME once it shows.
# Needs the Debian packages xvfb and xdotool, and a build in build/ (bash setup.sh test makes one).
ZORBAT=build/app/zorbat
GRAB=build/tools/screenshots/grabscreen
for tool in Xvfb xdotool "$ZORBAT" "$GRAB"; do
  command -v "$tool" >/dev/null || { echo "$SCRIPT: $tool is missing" >&2; exit 1; }
done

export DISPLAY=:${SCREENSHOT_DISPLAY:-$DEFAULT_DISPLAY}
Xvfb "$DISPLAY" -screen 0 "${SIZE}x24" >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true' EXIT
sleep 1

window() {
  for _ in $(seq 50); do
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "$SCRIPT: no window \"$1\"" >&2
  exit 1
}
