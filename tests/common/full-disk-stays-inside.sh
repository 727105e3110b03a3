#!/usr/bin/env bash
# Runs the full-disk tests as a shell or a CI system may: once with TMPDIR, HOME and
# XDG_RUNTIME_DIR naming fresh folders inside /tmp, once with TMPDIR and XDG_RUNTIME_DIR unset.
# Each run must leave the machine as it found it: no new entry at the top of / or of $HOME, none
# of the names the tests write in /tmp, the named folders still empty, and the free space of /
# as it was (within what other programs on the machine may write meanwhile). The free space is
# watched during the run too, and a run that eats into it is stopped at once.
# Exit 77 (skipped) when the tests themselves skip: no small file system could be made here.
# Usage: full-disk-stays-inside.sh <full_disk_tests binary>
set -euo pipefail
tests=$(realpath "$1")
margin_kib=$((256 * 1024))
# What the tests or the program would leave where they must not.
stray='^(full_disk_tests-.*|runtime-.*|filler|data\.txt|comports\.txt|savefiles|help)$'

own=$(mktemp -d /tmp/full-disk-check-XXXXXX)
cleanup() { [ -d "$own" ] && rm -rf -- "$own"; }
trap cleanup EXIT

free_kib() { df -Pk / | awk 'NR == 2 { print $4 }'; }
top() { ls -A1 "$1" | LC_ALL=C sort; }

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# One run of the tests with the environment given (env's own arguments); its output in $own/log.
run() {
  local name=$1
  shift
  local top_root top_tmp top_home free_before free_now pid status=0
  top_root=$(top /)
  top_tmp=$(top /tmp)
  top_home=$(top "$HOME")
  free_before=$(free_kib)
  env "$@" QT_QPA_PLATFORM=offscreen "$tests" > "$own/log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2> /dev/null; do
    free_now=$(free_kib)
    if [ $((free_before - free_now)) -gt "$margin_kib" ]; then
      kill -KILL "$pid" 2> /dev/null || true
      fail "$name: the free space of / fell from $free_before to $free_now KiB during the run; stopped"
      break
    fi
    sleep 0.1
  done
  wait "$pid" || status=$?
  free_now=$(free_kib)
  echo "== $name: exit $status; free space of / $free_before -> $free_now KiB"
  grep -E '^\[  (PASSED|SKIPPED|FAILED) ' "$own/log" || true
  [ "$status" -eq 0 ] || { cat "$own/log"; fail "$name: the tests failed"; }
  [ $((free_before - free_now)) -le "$margin_kib" ] || fail "$name: / lost $((free_before - free_now)) KiB"
  local new
  new=$(comm -13 <(echo "$top_root") <(top /))
  [ -z "$new" ] || fail "$name: new at the top of /: $new"
  new=$(comm -13 <(echo "$top_home") <(top "$HOME"))
  [ -z "$new" ] || fail "$name: new at the top of $HOME: $new"
  new=$(comm -13 <(echo "$top_tmp") <(top /tmp) | grep -E "$stray" || true)
  [ -z "$new" ] || fail "$name: left in /tmp: $new"
  for leftover in /filler /runtime-root /data.txt /savefiles; do
    [ ! -e "$leftover" ] || fail "$name: $leftover exists"
  done
}

mkdir "$own/tmpdir" "$own/home" "$own/runtime"
chmod 700 "$own/runtime"
run "TMPDIR, HOME and XDG_RUNTIME_DIR inside /tmp" \
  TMPDIR="$own/tmpdir" HOME="$own/home" XDG_RUNTIME_DIR="$own/runtime"
for folder in tmpdir home runtime; do
  [ -z "$(ls -A "$own/$folder")" ] || fail "written into the $folder folder: $(ls -A "$own/$folder")"
done
skipped=$(grep -c '^\[  SKIPPED \]' "$own/log" || true)

run "TMPDIR and XDG_RUNTIME_DIR unset" -u TMPDIR -u XDG_RUNTIME_DIR
skipped=$((skipped + $(grep -c '^\[  SKIPPED \]' "$own/log" || true)))

[ "$failed" -eq 0 ] || exit 1
if [ "$skipped" -gt 0 ]; then
  grep -m1 'no small file system' "$own/log" || true
  exit 77
fi
echo "nothing was written outside the tests' own file system"
