#!/usr/bin/env bash
# Compiles the device layer with the Windows cross-compiler, so the Win32
# platform file and the portable code stay buildable there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=${KD_MINGW_CXX:-x86_64-w64-mingw32-g++}
if ! command -v "$cxx" >/dev/null; then
  echo "cross-check: $cxx not found (package g++-mingw-w64-x86-64)" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for src in "$root"/device/*.cpp "$root"/device/platform/blocks.cpp "$root"/device/platform/files.cpp \
  "$root"/device/platform/win32.cpp "$root"/device/platform/userfile_win32.cpp; do
  name=$(basename "$src" .cpp)
  if ! "$cxx" -std=c++17 -Wall -Wextra -Werror -I"$root" -c "$src" -o "$out/$name.o"; then
    echo "cross-check: $src failed" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "cross-check: device/ compiles for Windows"
exit $status
