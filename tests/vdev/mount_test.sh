#!/usr/bin/env bash
# The virtual dumper mounted for real and driven with plain shell tools:
# uncached dd reads of DUMP.ROM, hand-made CMD.CMD batches, the key block,
# the control file and the SRAM write-back at unmount. Packets are built in
# a file and copied in with one cat, as the device sees one batch per close:
# a { ...; } >CMD.CMD group would close once per process.
#   mount_test.sh PATH/TO/kdriver-vdev
#
# Under pipefail no pipe here ends with a reader that stops early (head -c,
# grep -q, cmp -n): the writer would die of SIGPIPE when the reader left
# first and the script would stop without a word, depending on timing. Parts
# of files are cut with dd into files, and waits poll for their condition
# against a deadline, never sleep and assume.
set -euo pipefail
vdev=$1

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$vdev" ] || fail "no kdriver-vdev at $vdev"
[ -c /dev/fuse ] || fail "FUSE is not available here (no /dev/fuse); the mounted virtual dumper tests need it"
command -v fusermount3 >/dev/null || fail "fusermount3 not found (Debian package fuse3)"

work=$(mktemp -d)
mp=$work/mnt
mkdir "$mp"
pid=
cleanup() {
  if [ -n "$pid" ]; then
    fusermount3 -u "$mp" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# 16-byte records that name their own offset ("PRG00000000a010\n"), so a
# wrong bank or a wrong offset inside a bank cannot go unnoticed.
records() { # size tag
  local i
  for ((i = 0; i < $1; i += 16)); do printf '%s%012x\n' "$2" "$i"; done
}

# image FILE PRG-UNITS CHR-UNITS FLAGS6 [TAG]: an iNES image with record
# content; TAG (default PRG) tells the PRG of two images apart.
image() {
  printf "NES\x1a\\x$(printf %02x "$2")\\x$(printf %02x "$3")\\x$(printf %02x "$4")\x00" >"$1"
  head -c 8 /dev/zero >>"$1"
  records $(($2 * 16384)) "${5:-PRG}" >>"$1"
  records $(($3 * 8192)) CHR >>"$1"
}

mount_vdev() { # image [options...]
  local img=$1
  shift
  "$vdev" -f --erase-time 50 --seed 1 --stats "$work/stats" --control "$work/control" \
    --record "$work/record" "$@" "$mp" "$img" 2>"$work/vdev.log" &
  pid=$!
  # The deadline only ends a hung start; a loaded machine just takes longer.
  local deadline=$((SECONDS + 60))
  until [ -e "$mp/K-DRIVER.DMP" ]; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/vdev.log" >&2; fail "kdriver-vdev exited before mounting"; }
    [ "$SECONDS" -lt "$deadline" ] || fail "kdriver-vdev did not mount within 60 s"
    sleep 0.1
  done
}

unmount_vdev() {
  # A reader that has just exited may still hold the volume for a moment
  # (EBUSY); try again until the deadline instead of failing at once.
  local deadline=$((SECONDS + 30))
  until fusermount3 -u "$mp" 2>"$work/umount.err"; do
    [ "$SECONDS" -lt "$deadline" ] || { cat "$work/umount.err" >&2; fail "could not unmount within 30 s"; }
    sleep 0.2
  done
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || { cat "$work/vdev.log" >&2; fail "kdriver-vdev exited with status $status"; }
  if mountpoint -q "$mp"; then fail "still mounted after unmount"; fi
}

stat_value() { sed -n "s/^$1 //p" "$work/stats"; }

# cut FILE OFFSET LENGTH: bytes of a plain file, without a pipe.
cut_bytes() { dd if="$1" iflag=skip_bytes,count_bytes bs=65536 skip="$2" count="$3" status=none; }

# first_byte FILE: the first byte of a file as two hex digits.
first_byte() { od -An -tx1 -N1 "$1" | tr -d ' \n'; }

# CRC-16/XMODEM of the first 510 bytes of a file, bit by bit.
crc16() {
  local crc=0 byte i
  for byte in $(od -An -tu1 -v -N510 "$1"); do
    crc=$((crc ^ (byte << 8)))
    for ((i = 0; i < 8; i++)); do
      if ((crc & 0x8000)); then crc=$(((crc << 1) ^ 0x1021)); else crc=$((crc << 1)); fi
      crc=$((crc & 0xFFFF))
    done
  done
  echo "$crc"
}

# packet FILE GROUP CMD ADDRESS VALUE: a one-byte write packet, framed.
packet() {
  local f=$1
  printf "Z\\x$2\\x$3\x00\\x$(printf %02x $(($4 & 255)))\\x$(printf %02x $(($4 >> 8)))\x00\x00\x01\x00\x00\x00\\x$5" >"$f"
  head -c 497 /dev/zero >>"$f"
  local crc
  crc=$(crc16 "$f")
  printf "\\x$(printf %02x $((crc >> 8)))\\x$(printf %02x $((crc & 255)))" >>"$f"
}

last8k() { dd if="$mp/DUMP.ROM" iflag=direct bs=8192 skip=7 count=1 status=none; }

echo "== a latency model that cannot be read mounts nothing"
if "$vdev" -f --latency 1ms "$mp" 2>"$work/err"; then fail "--latency 1ms was taken"; fi
grep -q -- '--latency needs' "$work/err" || fail "no reason for the refused latency: $(cat "$work/err")"

echo "== NROM: DUMP.ROM at 0xE000 is the last 8 KiB of PRG, at 0 the CHR"
image "$work/nrom.nes" 2 1 0x01
mount_vdev "$work/nrom.nes" --latency high
[ "$(stat -c %s "$mp/DUMP.ROM")" = 65536 ] || fail "DUMP.ROM is not 64 KiB"
# The 16-byte header, then 32 KiB of PRG whose last 8 KiB show at 0xE000.
cut_bytes "$work/nrom.nes" $((16 + 32768 - 8192)) 8192 >"$work/want"
last8k >"$work/got"
cmp "$work/got" "$work/want" || fail "NROM 0xE000 differs from the image's last 8 KiB"
cut_bytes "$work/nrom.nes" $((16 + 32768)) 8192 >"$work/chr"
dd if="$mp/DUMP.ROM" iflag=direct bs=8192 count=1 status=none >"$work/got"
cmp "$work/got" "$work/chr" || fail "NROM PPU 0x0000 differs from the CHR"
dd if="$mp/K-DRIVER.DMP" iflag=direct bs=1024 skip=32 count=1 status=none >"$work/got"
printf 'KDRV\x03\x00' >"$work/id"
cmp -n 6 "$work/got" "$work/id" || fail "K-DRIVER.DMP has no identification at 0x8000"

echo "== a hand-made CMD.CMD with a bad CRC is rejected and counted"
{ printf 'Z\x0e\x01'; head -c 507 /dev/zero; printf '\xee\x22'; } >"$work/bad.bin"
cat "$work/bad.bin" >"$mp/CMD.CMD"
[ "$(stat_value rejected)" = 1 ] || fail "bad CRC not counted: $(cat "$work/stats")"
# What the reads above made the link carry, as of this batch.
[ "$(stat_value dump-bytes-read)" = 16384 ] && [ "$(stat_value key-file-bytes-read)" = 1024 ] ||
  fail "bytes read miscounted: $(cat "$work/stats")"
grep -q 'packets=1 rejected=1 commands=rejected:crc' "$work/record/batches.log" || fail "no rejected:crc in the log"
cmp "$work/bad.bin" "$work/record/batch-000001.bin" || fail "the recording is not verbatim"
{ printf 'Z\x0e\x01'; head -c 507 /dev/zero; printf '\xee\x21'; } >"$work/init.bin"
cat "$work/init.bin" >"$mp/CMD.CMD"
[ "$(stat_value rejected)" = 1 ] && [ "$(stat_value packets)" = 2 ] || fail "good init miscounted: $(cat "$work/stats")"
cmp "$mp/CMD.CMD" <(cat "$work/record/batch-000002.bin") || fail "CMD.CMD does not hold the last batch"

echo "== cmd_key_request changes the key block"
key() { dd if="$mp/K-DRIVER.DMP" iflag=direct bs=16 count=1 status=none | od -An -tx1; }
k0=$(key)
{ printf 'Z\xf0\x04'; head -c 507 /dev/zero; printf '\x54\x36'; } >"$work/key.bin"
cat "$work/key.bin" >"$mp/CMD.CMD"
k1=$(key)
cat "$work/key.bin" >"$mp/CMD.CMD"
k2=$(key)
[ "$k0" != "$k1" ] && [ "$k1" != "$k2" ] || fail "key block did not change: $k0 / $k1 / $k2"
[ "$(stat_value rejected)" = 1 ] || fail "key requests rejected"

echo "== faults through the control file"
echo "unplug on" >"$work/control"
if dd if="$mp/DUMP.ROM" iflag=direct bs=16 count=1 status=none 2>"$work/err"; then fail "read while unplugged"; fi
grep -q 'Input/output error' "$work/err" || fail "unplugged read did not fail with EIO: $(cat "$work/err")"
# The file states the faults in force: this write also ends the unplug.
echo "no-cart on" >"$work/control"
[ "$(last8k | tr -d '\377' | wc -c)" = 0 ] || fail "empty slot does not read 0xFF"
: >"$work/control"
last8k >"$work/got"
cmp "$work/got" "$work/want" || fail "cartridge did not come back"

echo "== cartridges swapped through the control file"
image "$work/other.nes" 1 1 0x00 ALT
# A relative name is taken from the control file's folder.
echo "cartridge other.nes" >"$work/control"
last8k >"$work/got"
cut_bytes "$work/other.nes" $((16 + 16384 - 8192)) 8192 >"$work/want-other"
cmp "$work/got" "$work/want-other" || fail "the swapped-in cartridge is not at 0xE000"
echo "cartridge none" >"$work/control"
[ "$(last8k | tr -d '\377' | wc -c)" = 0 ] || fail "a slot emptied by the control file does not read 0xFF"
: >"$work/control"
last8k >"$work/got"
cmp "$work/got" "$work/want" || fail "the command line's cartridge did not come back after a swap"
unmount_vdev

echo "== MMC1: DUMP.ROM at 0xE000 is the last 8 KiB of PRG; SRAM written back at unmount"
image "$work/mmc1.nes" 8 0 0x10
rm -f "$work/stats"
mount_vdev "$work/mmc1.nes" --sram "$work/game.sav"
tail -c 8192 "$work/mmc1.nes" >"$work/want"
last8k >"$work/got"
cmp "$work/got" "$work/want" || fail "MMC1 0xE000 differs from the image's last 8 KiB"
packet "$work/sram.bin" 0e 05 0x6000 5a
cat "$work/sram.bin" >"$mp/CMD.CMD"
[ "$(stat_value rejected)" = 0 ] || fail "SRAM write rejected"
dd if="$mp/DUMP.ROM" iflag=direct bs=1024 skip=24 count=1 status=none >"$work/got"
[ "$(first_byte "$work/got")" = 5a ] || fail "SRAM byte not readable at 0x6000"
# Taken out and put back: the battery kept the SRAM.
echo "cartridge $work/other.nes" >"$work/control"
last8k >"$work/got"
cmp "$work/got" "$work/want-other" || fail "the swapped-in cartridge is not at 0xE000"
: >"$work/control"
dd if="$mp/DUMP.ROM" iflag=direct bs=1024 skip=24 count=1 status=none >"$work/got"
[ "$(first_byte "$work/got")" = 5a ] || fail "SRAM lost while the cartridge was out"
unmount_vdev
[ "$(stat -c %s "$work/game.sav")" = 8192 ] || fail "no 8 KiB .sav after unmount"
[ "$(first_byte "$work/game.sav")" = 5a ] || fail ".sav does not hold the written byte"

echo "mount test: all checks passed"
