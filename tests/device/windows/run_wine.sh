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
cxx=${KD_MINGW_CXX:-x86_64-w64-mingw32-g++}
command -v "$cxx" >/dev/null || fail "$cxx not found (Debian package g++-mingw-w64-x86-64)"
command -v wine >/dev/null || fail "wine not found (Debian package wine64, with wine for the command)"
command -v wineserver >/dev/null || fail "wineserver not found (Debian package wine64)"
[ -x "$vdev" ] || fail "no kdriver-vdev at $vdev"
[ -c /dev/fuse ] || fail "FUSE is not available here (no /dev/fuse); the mounted virtual dumper tests need it"
command -v fusermount3 >/dev/null || fail "fusermount3 not found (Debian package fuse3)"

cache=${KDRIVER_CACHE:-$HOME/.cache/kdriver}
export WINEPREFIX=${KD_WINEPREFIX:-$cache/wine}
export WINEDEBUG=-all
# No Mono or Gecko installer prompts, and no window: a console program only.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$(dirname "$WINEPREFIX")"

work=$(mktemp -d)
mp=$work/mnt
mkdir -p "$mp" "$work/fixed" "$work/empty" "$work/record"
pid=
locked=0
drives=(d: e: r:)
cleanup() {
  # Wine's server for this prefix goes first: it may hold the drives open.
  # Only while this run holds the prefix: another run's server is not ours.
  if [ "$locked" = 1 ]; then
    wineserver -k 2>/dev/null || true
    for d in "${drives[@]}"; do rm -f "$WINEPREFIX/dosdevices/$d"; done
  fi
  if [ -n "$pid" ]; then
    fusermount3 -u "$mp" 2>/dev/null || fusermount3 -uz "$mp" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== cross-compiling the device layer and its Windows test"
"$cxx" -std=c++17 -O1 -Wall -Wextra -Werror -static -I"$src" \
  "$src"/device/*.cpp "$src"/device/platform/win32.cpp "$src"/tests/device/windows/test_device_windows.cpp \
  -o "$work/test_device_windows.exe"

# An MMC1 cartridge with battery RAM and random content: 128 KiB PRG, CHR RAM.
img=$work/mmc1.nes
{ printf 'NES\x1a\x08\x00\x12\x00'; head -c 8 /dev/zero; head -c $((8 * 16384)) /dev/urandom; } >"$img"

echo "== mounting the virtual dumper"
"$vdev" -f --seed 1 --stats "$work/stats" --record "$work/record" --sram "$work/game.sav" \
  "$mp" "$img" 2>"$work/vdev.log" &
pid=$!
# The deadline only ends a hung start; a loaded machine just takes longer.
deadline=$((SECONDS + 60))
until [ -e "$mp/K-DRIVER.DMP" ]; do
  kill -0 "$pid" 2>/dev/null || { cat "$work/vdev.log" >&2; pid=; fail "kdriver-vdev exited before mounting"; }
  [ "$SECONDS" -lt "$deadline" ] || fail "kdriver-vdev did not mount within 60 s"
  sleep 0.1
done
cp "$mp/K-DRIVER.DMP" "$work/fixed/K-DRIVER.DMP"

# One run at a time per prefix: the drive letters below belong to this run.
exec 9>"$WINEPREFIX.lock"
flock 9
locked=1

# The drive types live in the prefix's registry; wine's mount manager reads
# them when it starts, so they are set once, before the drives exist.
if [ ! -f "$WINEPREFIX/kdriver-drives" ]; then
  echo "== making the wine prefix $WINEPREFIX (first start only)"
  wineserver -k 2>/dev/null || true
  wine reg add 'HKLM\Software\Wine\Drives' /v d: /t REG_SZ /d hd /f >/dev/null
  wine reg add 'HKLM\Software\Wine\Drives' /v e: /t REG_SZ /d floppy /f >/dev/null
  wine reg add 'HKLM\Software\Wine\Drives' /v r: /t REG_SZ /d floppy /f >/dev/null
  wineserver -w
  touch "$WINEPREFIX/kdriver-drives"
fi
# A server still running from an earlier run would not see the new drives.
wineserver -k 2>/dev/null || true
ln -sfn "$work/fixed" "$WINEPREFIX/dosdevices/d:"
ln -sfn "$work/empty" "$WINEPREFIX/dosdevices/e:"
ln -sfn "$mp" "$WINEPREFIX/dosdevices/r:"

echo "== running the Windows test under wine"
status=0
wine "$work/test_device_windows.exe" "Z:$img" "Z:$work/stats" "Z:$work/record" || status=$?
[ "$status" -eq 0 ] || { cat "$work/vdev.log" >&2; fail "the Windows device test failed (exit $status)"; }
echo "wine device test: all checks passed"
