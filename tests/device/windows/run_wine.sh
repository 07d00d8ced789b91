#!/usr/bin/env bash
# Cross-compiles the device layer with its Windows test (MinGW-w64, static,
# no Qt) and runs it under wine against the mounted virtual dumper, which
# wine sees as the removable drive R:. Drive D: is a fixed drive holding a
# copy of the dumper's K-DRIVER.DMP and E: an empty removable one, so that
# discovery has to pass over both. What wine cannot show is listed at the top
# of test_device_windows.cpp.
#   run_wine.sh SOURCE_DIR PATH/TO/kdriver-vdev
#
# The wine prefix is made once in the cache (KDRIVER_CACHE, default
# ~/.cache/kdriver/wine); runs that share it take turns through a lock.
# Its first start takes a while; later ones take a few seconds.
set -euo pipefail
src=$1
vdev=$2

fail() { echo "FAIL: $*" >&2; exit 1; }
. "$src/tests/windows/wine.sh"
cxx=${KD_MINGW_CXX:-x86_64-w64-mingw32-g++}
command -v "$cxx" >/dev/null || fail "$cxx not found (Debian package g++-mingw-w64-x86-64)"
kd_wine_need
[ -x "$vdev" ] || fail "no kdriver-vdev at $vdev"

cache=${KDRIVER_CACHE:-$HOME/.cache/kdriver}
kd_wine_env "${KD_WINEPREFIX:-$cache/wine}"
# A console program only: no window.
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
mp=$work/mnt
mkdir -p "$work/fixed" "$work/empty" "$work/record"
cleanup() {
  kd_wine_cleanup
  kd_vdev_unmount "$mp"
  rm -rf "$work"
}
trap cleanup EXIT

echo "== cross-compiling the device layer and its Windows test"
"$cxx" -std=c++17 -O1 -Wall -Wextra -Werror -static -I"$src" \
  "$src"/device/*.cpp "$src"/device/platform/{blocks,files,win32,userfile_win32}.cpp "$src"/tests/device/windows/test_device_windows.cpp \
  -o "$work/test_device_windows.exe"

# An MMC1 cartridge with battery RAM and random content: 128 KiB PRG, CHR RAM.
img=$work/mmc1.nes
{ printf 'NES\x1a\x08\x00\x12\x00'; head -c 8 /dev/zero; head -c $((8 * 16384)) /dev/urandom; } >"$img"

echo "== mounting the virtual dumper"
kd_vdev_mount "$vdev" "$mp" "$work/vdev.log" --seed 1 --stats "$work/stats" --record "$work/record" \
  --sram "$work/game.sav" --image "$img"
cp "$mp/K-DRIVER.DMP" "$work/fixed/K-DRIVER.DMP"

kd_wine_lock
kd_wine_drive_types d:=hd e:=floppy r:=floppy
kd_wine_drive d: "$work/fixed"
kd_wine_drive e: "$work/empty"
kd_wine_drive r: "$mp"

echo "== running the Windows test under wine"
status=0
wine "$work/test_device_windows.exe" "Z:$img" "Z:$work/stats" "Z:$work/record" || status=$?
[ "$status" -eq 0 ] || { cat "$work/vdev.log" >&2; fail "the Windows device test failed (exit $status)"; }
echo "wine device test: all checks passed"
