#!/usr/bin/env bash
# scripts/run.sh without set-up, build or download: it must mount the
# virtual dumper with the given ROM, point the program at it through
# KDRIVER_VOLUMES, hand back the program's exit status and unmount after.
#   run_script_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -c /dev/fuse ] || fail "FUSE is not available here (no /dev/fuse); the mounted virtual dumper tests need it"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# NROM-128: the 16 KiB PRG shows twice, so 0xE000 holds its second half.
{ printf 'NES\x1a\x01\x01\x00\x00'; head -c 8 /dev/zero
  for ((i = 0; i < 16384; i += 16)); do printf 'PRG%012x\n' "$i"; done
  for ((i = 0; i < 8192; i += 16)); do printf 'CHR%012x\n' "$i"; done; } >"$work/rom.nes"
# Cut with dd from the file: a head -c that leaves a pipe early kills its
# writer with SIGPIPE, and pipefail would stop the script without a word.
dd if="$work/rom.nes" iflag=skip_bytes,count_bytes bs=8192 skip=$((16 + 8192)) count=8192 status=none >"$work/want"

# Stands in for the window: checks the volume it was given, then exits 7.
cat >"$work/program" <<PROGRAM
#!/usr/bin/env bash
echo "\$KDRIVER_VOLUMES" >"$work/volume"
dd if="\$KDRIVER_VOLUMES/DUMP.ROM" iflag=direct bs=8192 skip=7 count=1 status=none >"$work/got"
echo "\$@" >"$work/args"
exit 7
PROGRAM
chmod +x "$work/program"

status=0
KDRIVER_RUN_PROGRAM="$work/program" bash "$src/scripts/run.sh" --no-setup --no-build --build-dir "$build" \
  --rom "$work/rom.nes" -- --some-arg >"$work/out" 2>&1 || status=$?
cat "$work/out"
[ "$status" = 7 ] || fail "run.sh returned $status, not the program's 7"
volume=$(cat "$work/volume")
cmp "$work/got" "$work/want" || fail "the program did not see the cartridge at 0xE000"
[ "$(cat "$work/args")" = --some-arg ] || fail "arguments not passed on"
if grep -q " $volume " /proc/self/mountinfo; then fail "$volume still mounted"; fi
[ ! -e "$volume" ] || fail "$volume left behind"
echo "run script test: all checks passed"
