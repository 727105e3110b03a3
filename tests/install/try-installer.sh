#!/usr/bin/env bash
# Runs the built Install for real on a virtual X display, with a built capdesk in its userfiles,
# and leaves screenshots of the splash, the question and the started program in the output folder.
# Home and XDG folders point at a temporary folder, so the real desktop is never touched.
# Usage: tests/install/try-installer.sh [build folder] [display number] [output folder]
set -euo pipefail
build=$(realpath "${1:-build}")
display=":${2:-7}"
out=$(realpath -m "${3:-/tmp/install-try}")
work=$(mktemp -d)
mkdir -p "$out" "$work/installer/userfiles" "$work/home/run"
chmod 700 "$work/home/run"
cp "$build/app/Install" "$work/installer/"
cp "$build/app/capdesk" "$work/installer/userfiles/"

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
echo "screenshots in $out"
