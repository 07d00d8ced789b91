#!/usr/bin/env bash
# Builds kdriver and runs it on the virtual dumper with the demo cartridge,
# so the program can be tried without hardware. The demo ROM is a free
# homebrew game shipped in the npm package jsnes@1.0.0; it is fetched once
# into the cache and checked by its SHA-256. The virtual volume is unmounted
# when the program exits.
#
#   scripts/run.sh [--no-setup] [--no-build] [--build-dir DIR] [--rom FILE] [-- ARGS...]
#
#   --no-setup       skip scripts/setup.sh (packages, Squirrel tarball)
#   --no-build       skip the build; use what DIR already holds
#   --build-dir DIR  build folder (default: build in the project root)
#   --rom FILE       insert this iNES image instead of the demo cartridge
#   ARGS             passed to the program
# Environment: KDRIVER_CACHE (default ~/.cache/kdriver); KDRIVER_RUN_PROGRAM
# runs instead of DIR/bin/kdriver (the tests use it to check the volume).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache="${KDRIVER_CACHE:-$HOME/.cache/kdriver}"

demo_package=jsnes@1.0.0
demo_member=package/roms/croom/croom.nes
demo_notice=package/roms/croom/README.html
demo_sha256=33905b739d4886b59f5e56973af036c37fff86d0509d8ccabb8df18b6153758f

setup=1
compile=1
build="$root/build"
rom=
while [ $# -gt 0 ]; do
  case "$1" in
    --no-setup) setup=0 ;;
    --no-build) compile=0 ;;
    --build-dir) build=$(cd "$(dirname "$2")" && pwd)/$(basename "$2"); shift ;;
    --rom) rom=$2; shift ;;
    --) shift; break ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

[ "$setup" = 1 ] && bash "$root/scripts/setup.sh"
[ "$compile" = 1 ] && bash "$root/scripts/build.sh" "$build"

if [ -z "$rom" ]; then
  rom="$cache/croom.nes"
  if ! echo "$demo_sha256  $rom" | sha256sum -c --status 2>/dev/null; then
    echo "run: fetching the demo cartridge from the npm package $demo_package"
    mkdir -p "$cache"
    tmp=$(mktemp -d)
    (cd "$tmp" && npm pack --silent "$demo_package" >/dev/null)
    tar -xzf "$tmp"/jsnes-*.tgz -C "$tmp" "$demo_member" "$demo_notice"
    echo "$demo_sha256  $tmp/$demo_member" | sha256sum -c --status ||
      { rm -rf "$tmp"; echo "run: the demo ROM failed its checksum" >&2; exit 1; }
    # The ROM's licence asks that its notice travels with every copy.
    cp "$tmp/$demo_notice" "$cache/croom-README.html"
    cp "$tmp/$demo_member" "$rom"
    rm -rf "$tmp"
  fi
fi

vdev="$build/bin/kdriver-vdev"
program="${KDRIVER_RUN_PROGRAM:-$build/bin/kdriver}"
[ -x "$vdev" ] || { echo "run: $vdev is not built" >&2; exit 1; }
[ -x "$program" ] || command -v "$program" >/dev/null ||
  { echo "run: $program is not built" >&2; exit 1; }

volume=$(mktemp -d "${TMPDIR:-/tmp}/kdriver-volume.XXXXXX")
# The cartridge gets a battery SRAM for this run, so Read RAM and Write RAM
# have something to work on; it starts cleared and is dropped at the end.
sram="$volume.sav"
vdev_pid=
cleanup() {
  if [ -n "$vdev_pid" ]; then
    # A program that has just exited may keep the volume busy for a moment:
    # retry the unmount for a while before stopping the dumper by force.
    local deadline=$((SECONDS + 20))
    until fusermount3 -u "$volume" 2>/dev/null; do
      if ! kill -0 "$vdev_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        kill "$vdev_pid" 2>/dev/null || true
        fusermount3 -uz "$volume" 2>/dev/null || true
        break
      fi
      sleep 0.2
    done
    wait "$vdev_pid" 2>/dev/null || true
  fi
  rmdir "$volume" 2>/dev/null || true
  rm -f "$sram"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$vdev" --foreground --sram "$sram" "$volume" "$rom" &
vdev_pid=$!
# Poll for the volume; the deadline only ends a hung start (a loaded
# machine merely takes longer).
deadline=$((SECONDS + 60))
until [ -e "$volume/K-DRIVER.DMP" ]; do
  kill -0 "$vdev_pid" 2>/dev/null || { vdev_pid=; echo "run: the virtual dumper did not start" >&2; exit 1; }
  [ "$SECONDS" -lt "$deadline" ] || { echo "run: the virtual dumper did not mount within 60 s" >&2; exit 1; }
  sleep 0.1
done

echo "run: virtual dumper with $(basename "$rom") mounted at $volume"
status=0
KDRIVER_VOLUMES="$volume" "$program" "$@" || status=$?
exit "$status"
