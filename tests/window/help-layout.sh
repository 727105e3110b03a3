#!/usr/bin/env bash
# The help texts ship byte for byte: in the help folder beside the built capdesk, and in the
# installer's folder that `cmake --install` lays out (Install beside userfiles/, userfiles/capdesk,
# userfiles/help/). Each place holds exactly the files of the source help folder.
# Usage: help-layout.sh <cmake> <build folder> <folder of the built capdesk> <source help folder>
set -euo pipefail
cmake=$1 build=$2 program=$3 source=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/capdesk-help-layout.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
if [ ! -d "$work" ] || [ -n "$(ls -A -- "$work")" ]; then
  echo "not a fresh folder of this test: $work" >&2
  exit 1
fi
status=0
fail() {
  echo "$*" >&2
  status=1
}

# Same names, same bytes.
same_help() {
  local folder=$1
  if [ "$(ls -A -- "$source")" != "$(ls -A -- "$folder" 2>/dev/null)" ]; then
    fail "$folder holds other files than $source"
  fi
  for file in "$source"/*; do
    cmp -s -- "$file" "$folder/$(basename -- "$file")" || fail "$folder/$(basename -- "$file") differs from $file"
  done
}

same_help "$program/help"

"$cmake" --install "$build" --prefix "$work/installer" >/dev/null
[ -x "$work/installer/Install" ] || fail "no Install in the installer's folder"
[ -x "$work/installer/userfiles/capdesk" ] || fail "no capdesk in userfiles/"
same_help "$work/installer/userfiles/help"
exit "$status"
