#!/usr/bin/env bash
# Runs the built Install for real on a virtual X display, in the folder that `cmake --install` lays
# out (Install beside userfiles/, which holds capdesk and its help folder), and leaves screenshots
# of the splash, the question, the started program and its help window in the output folder.
# Home and XDG folders point at a temporary folder, so the real desktop is never touched.
# Usage: tests/install/try-installer.sh [build folder] [display number] [output folder]
set -euo pipefail
build=$(realpath "${1:-build}")
display=":${2:-7}"
out=$(realpath -m "${3:-/tmp/install-try}")
work=$(mktemp -d)
mkdir -p "$out" "$work/home/run"
chmod 700 "$work/home/run"
cmake --install "$build" --prefix "$work/installer" >/dev/null

# Every folder a program here may write in lies in the run's own (mktemp ended the script if
# it could make none).
mkdir -p "$work/tmp"
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
started=""
cleanup() {
  [ -n "$started" ] && kill "$started" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

export DISPLAY="$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/home/run" TMPDIR="$work/tmp"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
"$work/installer/Install" &
sleep 2.5
import -window root "$out/splash.png"
sleep 4
import -window root "$out/question.png"
find "$work/home" -name '*.desktop' -printf '%m %p\n' -exec cat {} \;
# Yes through its mnemonic; No is the default button.
xdotool key --clearmodifiers alt+y
sleep 3
import -window root "$out/started.png"
started=$(pgrep -f "^$work/installer/userfiles/capdesk" || true)
echo "capdesk running: ${started:-no}"
if [ -n "$started" ]; then
  # "帮助" of the send screen, at 8640,900 twips (15 to a pixel) in the window, which no window
  # manager frames here.
  window=$(xdotool search --sync --onlyvisible --pid "$started" | head -1)
  xdotool mousemove --window "$window" 596 72 click 1
  sleep 2
  import -window root "$out/help.png"
fi
echo "screenshots in $out"
