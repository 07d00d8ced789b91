#!/usr/bin/env bash
# The Windows program under wine, end to end, as a user gets it:
#  - the zip unpacked into a folder with a non-ASCII name;
#  - kdriver-cli.exe info, dump, read-ram, write-ram and flash against the
#    mounted virtual dumper (wine's removable drive R:) on NROM, MMC1 with a
#    battery save and MMC3 boards with random content, byte for byte (each
#    dump also equals the Linux build's dump of the same board), a dump into
#    a folder with a non-ASCII name, and Ctrl-C (SIGINT, which wine turns
#    into the console's Ctrl-C event);
#  - the window (a Windows build of kdriver-screenshot, the same window with
#    Info and Dump pressed) under Xvfb, in Japanese and in English, saved
#    as PNGs to look at;
#  - the installer run silently (/S) for all users and for the current user:
#    the installed kdriver-cli.exe names Donkey Kong (Japan) from its key,
#    and the uninstaller leaves nothing behind.
# What wine cannot show: a real console window (output here goes to pipes,
# so the console's UTF-16 path and the progress bar are not exercised), a
# real USB volume's unbuffered reads, and the Start-menu entry's look.
#
#   run_program.sh SOURCE_DIR ZIP SETUP_EXE SCREENSHOT_EXE LINUX_BIN OUT_DIR
#
# LINUX_BIN holds the Linux kdriver-vdev and kdriver-cli; OUT_DIR gets the
# screenshots. The wine prefix (KD_WINEPREFIX, default
# ~/.cache/kdriver/wine-program) is made on the first run.
set -euo pipefail
src=$1
zip=$2
setup=$3
shooter=$4
linux=$5
out=$6

fail() { echo "FAIL: $*" >&2; exit 1; }
. "$src/tests/windows/wine.sh"
kd_wine_need
command -v xvfb-run >/dev/null || fail "xvfb-run not found (Debian package xvfb)"
for f in "$zip" "$setup" "$shooter" "$linux/kdriver-vdev" "$linux/kdriver-cli"; do
  [ -f "$f" ] || fail "$f not found"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
abs() { (cd "$(dirname "$1")" && printf '%s/%s' "$PWD" "$(basename "$1")"); }
zip=$(abs "$zip") setup=$(abs "$setup") shooter=$(abs "$shooter") linux=$(cd "$linux" && pwd)

cache=${KDRIVER_CACHE:-$HOME/.cache/kdriver}
kd_wine_env "${KD_WINEPREFIX:-$cache/wine-program}"
unset DISPLAY WAYLAND_DISPLAY
# English messages, and a UTF-8 Unix side, so that wine hands non-ASCII
# arguments to the program intact.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
mp=$work/mnt
cleanup() {
  kd_wine_cleanup
  kd_vdev_unmount "$mp"
  rm -rf "$work"
}
trap cleanup EXIT
image() { python3 "$src/tests/windows/make_image.py" "$@"; }
win() { printf 'Z:%s' "$1"; }
checks=0
ok() { echo "ok  : $*"; checks=$((checks + 1)); }
# body FILE: the image without its 16-byte header.
body() { tail -c +17 "$1"; }
same() { cmp -s "$1" "$2"; }

kd_wine_lock
kd_wine_drive_types r:=floppy
kd_wine_drive r: "$mp"

# The program in a folder named in Japanese: the programs find their mapper
# scripts and translations through the application folder.
appdir="$work/ファミコン ツール"
mkdir -p "$appdir"
(cd "$appdir" && cmake -E tar xf "$zip")
prog=$(ls -d "$appdir"/kdriver-*-win64)
[ -f "$prog/kdriver-cli.exe" ] || fail "the zip holds no kdriver-cli.exe"
for qm in qtbase_ja.qm qtbase_zh_CN.qm; do
  [ -f "$prog/$qm" ] || fail "the zip holds no $qm: Qt's dialogs would stay English in Japanese and Chinese"
done
ok "Qt's own translations ship beside the programs"

# cli ARGS...: kdriver-cli.exe under wine; its stdout (CR LF as on Windows
# turned into LF) in $work/out, stderr in $work/err, the status in $rc.
cli() {
  rc=0
  wine "$prog/kdriver-cli.exe" "$@" >"$work/out.raw" 2>"$work/err" || rc=$?
  tr -d '\r' <"$work/out.raw" >"$work/out"
}
linux_cli() { KDRIVER_VOLUMES=$mp "$linux/kdriver-cli" "$@" >"$work/linux.out" 2>&1; }
says() { grep -qF -- "$1" "$work/out"; }
expect() {  # expect STATUS WHAT: the last cli run ended with STATUS
  [ "$rc" = "$1" ] || { cat "$work/out" "$work/err" >&2; fail "$2: exit $rc, expected $1"; }
}
mount_board() { kd_vdev_mount "$linux/kdriver-vdev" "$mp" "$work/vdev.log" "$@"; }

echo "== wine: first start of the prefix (may take a minute)"
wineboot -i >/dev/null 2>&1 || true

echo "== NROM: info names the cartridge, dump uses the catalogue's settings"
image "$work/dk.nes" 0 16 8 key=A121D339
mount_board --image "$work/dk.nes"
cli info
expect 0 "info on NROM"
says "Donkey Kong (Japan)" || fail "info did not name Donkey Kong: $(cat "$work/out")"
ok "info names Donkey Kong (Japan)"
cli info --volume 'R:'
expect 0 "info --volume R:"
says "Donkey Kong (Japan)" || fail "info --volume R: did not name Donkey Kong: $(cat "$work/out")"
cli info --volume 'C:\'
expect 1 "info --volume on a drive without a dumper"
ok "info --volume: a drive letter picks the dumper; the system drive is refused"
cli dump "$(win "$work/nrom.nes")"
expect 0 "dump on NROM"
same <(body "$work/nrom.nes") <(body "$work/dk.nes") || fail "the NROM dump differs from the cartridge"
linux_cli dump "$work/nrom-linux.nes" || fail "the Linux dump failed: $(cat "$work/linux.out")"
same "$work/nrom.nes" "$work/nrom-linux.nes" || fail "the Windows and Linux NROM dumps differ"
ok "NROM dump: PRG and CHR byte for byte, the file equal to the Linux build's"
kd_vdev_unmount "$mp"

echo "== NROM flash board: flash an image, dump it back"
image "$work/before.nes" 0 32 8
image "$work/flash-nrom.nes" 0 32 8
mount_board --flash --erase-time 200 --image "$work/before.nes"
cli flash "$(win "$work/flash-nrom.nes")"
expect 0 "flash on NROM"
says ">Success!" || fail "flash on NROM did not succeed: $(cat "$work/out")"
cli dump --mapper 0 --prg 32K --chr 8K --ram NONE "$(win "$work/nrom-back.nes")"
expect 0 "dump after flash on NROM"
same <(body "$work/nrom-back.nes") <(body "$work/flash-nrom.nes") || fail "the flashed NROM reads back different"
ok "NROM flash: the cartridge reads back as the image"
kd_vdev_unmount "$mp"

echo "== MMC1 with a battery save: into and out of folders with non-ASCII names"
saves="$work/セーブ データ"
mkdir -p "$saves"
image "$work/mmc1.nes" 1 128 64 battery
image "$work/board.sav" 8192
cp "$work/board.sav" "$work/board-start.sav"
mount_board --sram "$work/board.sav" --image "$work/mmc1.nes"
cli info
expect 3 "info on an MMC1 cartridge not in the catalogue"
says "database" || fail "info on MMC1: $(cat "$work/out")"
ok "info on an unknown MMC1 cartridge: not in the catalogue (exit 3)"
mmc1=(--mapper 1 --prg 128K --chr 64K --ram 8K)
cli dump "${mmc1[@]}" "$(win "$saves/ゼルダの伝説.nes")"
expect 0 "dump on MMC1"
same <(body "$saves/ゼルダの伝説.nes") <(body "$work/mmc1.nes") || fail "the MMC1 dump differs from the cartridge"
linux_cli dump "${mmc1[@]}" "$work/mmc1-linux.nes" || fail "the Linux dump failed: $(cat "$work/linux.out")"
same "$saves/ゼルダの伝説.nes" "$work/mmc1-linux.nes" || fail "the Windows and Linux MMC1 dumps differ"
ok "MMC1 dump into a non-ASCII folder: byte for byte, equal to the Linux build's"
cli read-ram "${mmc1[@]}" "$(win "$saves/セーブ.sav")"
expect 0 "read-ram on MMC1"
same "$saves/セーブ.sav" "$work/board-start.sav" || fail "read-ram on MMC1 differs from the board's SRAM"
ok "MMC1 read-ram: the save byte for byte"
image "$saves/新しいセーブ.sav" 8192
cli write-ram "${mmc1[@]}" "$(win "$saves/新しいセーブ.sav")"
expect 0 "write-ram on MMC1"
says "The save the cartridge held was kept in" || fail "write-ram kept no save: $(cat "$work/out")"
ok "write-ram keeps the save the cartridge held in the saves' history"
# Read RAM over the earlier save: replaced in place (ReplaceFileW), the old
# file kept in the history; over a file with the read-only attribute: refused,
# the file as it was.
cli read-ram "${mmc1[@]}" "$(win "$saves/セーブ.sav")"
expect 0 "read-ram over an earlier save"
same "$saves/セーブ.sav" "$saves/新しいセーブ.sav" || fail "read-ram did not replace the earlier save"
says "held was kept in" || fail "read-ram kept no backup of the file it replaced: $(cat "$work/out")"
ok "read-ram replaces a file in place and keeps the one it replaced"
wine cmd /c attrib +r "$(win "$saves/セーブ.sav")" >/dev/null 2>&1 || fail "attrib +r failed"
cp "$saves/セーブ.sav" "$work/readonly-before.sav"
image "$work/other.sav" 8192
cli write-ram --no-backup "${mmc1[@]}" "$(win "$work/other.sav")"
expect 0 "write-ram of another save"
cli read-ram "${mmc1[@]}" "$(win "$saves/セーブ.sav")"
expect 1 "read-ram over a read-only file"
says "is read-only: it can not be replaced" || fail "a read-only file was not refused: $(cat "$work/out")"
same "$saves/セーブ.sav" "$work/readonly-before.sav" || fail "the read-only file changed"
wine cmd /c attrib -r "$(win "$saves/セーブ.sav")" >/dev/null 2>&1 || true
ok "a file with the read-only attribute is refused before the job"
cli write-ram --no-backup "${mmc1[@]}" "$(win "$saves/新しいセーブ.sav")"
expect 0 "write-ram of the new save again"
cli read-ram "${mmc1[@]}" "$(win "$work/mmc1-back.sav")"
expect 0 "read-ram after write-ram on MMC1"
same "$work/mmc1-back.sav" "$saves/新しいセーブ.sav" || fail "the written save reads back different"
kd_vdev_unmount "$mp"
same "$work/board.sav" "$saves/新しいセーブ.sav" || fail "the board's SRAM is not the written save"
ok "MMC1 write-ram: the board holds the new save, and reads it back"

echo "== MMC3: dump and saves, then the flash board"
image "$work/mmc3.nes" 4 256 128 battery
image "$work/mmc3.sav" 8192
cp "$work/mmc3.sav" "$work/mmc3-start.sav"
mount_board --sram "$work/mmc3.sav" --image "$work/mmc3.nes"
cli info
expect 3 "info on an MMC3 cartridge not in the catalogue"
ok "info on an unknown MMC3 cartridge: not in the catalogue (exit 3)"
mmc3=(--mapper 4 --prg 256K --chr 128K --ram 8K)
cli dump "${mmc3[@]}" "$(win "$work/mmc3-dump.nes")"
expect 0 "dump on MMC3"
same <(body "$work/mmc3-dump.nes") <(body "$work/mmc3.nes") || fail "the MMC3 dump differs from the cartridge"
linux_cli dump "${mmc3[@]}" "$work/mmc3-linux.nes" || fail "the Linux dump failed: $(cat "$work/linux.out")"
same "$work/mmc3-dump.nes" "$work/mmc3-linux.nes" || fail "the Windows and Linux MMC3 dumps differ"
ok "MMC3 dump: byte for byte, equal to the Linux build's"
cli read-ram "${mmc3[@]}" "$(win "$work/mmc3-read.sav")"
expect 0 "read-ram on MMC3"
same "$work/mmc3-read.sav" "$work/mmc3-start.sav" || fail "read-ram on MMC3 differs from the board's SRAM"
image "$work/mmc3-new.sav" 8192
cli write-ram "${mmc3[@]}" "$(win "$work/mmc3-new.sav")"
expect 0 "write-ram on MMC3"
kd_vdev_unmount "$mp"
same "$work/mmc3.sav" "$work/mmc3-new.sav" || fail "the MMC3 board's SRAM is not the written save"
ok "MMC3 read-ram and write-ram: byte for byte"

image "$work/mmc3-before.nes" 4 256 128
image "$work/mmc3-flash.nes" 4 256 128
mount_board --flash --erase-time 200 --image "$work/mmc3-before.nes"
cli flash "$(win "$work/mmc3-flash.nes")"
expect 0 "flash on MMC3"
cli dump --mapper 4 --prg 256K --chr 128K --ram NONE "$(win "$work/mmc3-back.nes")"
expect 0 "dump after flash on MMC3"
same <(body "$work/mmc3-back.nes") <(body "$work/mmc3-flash.nes") || fail "the flashed MMC3 reads back different"
ok "MMC3 flash: the cartridge reads back as the image"
kd_vdev_unmount "$mp"

echo "== Ctrl-C during an erase that never ends"
# The program's English texts (va3_en.qm, chosen for an English Windows).
erasing="Starting to erase PRG..." flashing="Starting to flash PRG..." failed=">Operation failed."
# An AMD part: the job waits up to its chip erase's maximum of 64 s, so the
# erase is still going when the Ctrl-Cs come (an SST part's 100 ms would
# end the wait at its first poll).
hanging_board() { mount_board --flash --flash-chip Am29F040B --fault erase-hang --image "$work/before.nes"; }
hanging_board
# interrupt COUNT: starts a flash, waits for the erase, sends COUNT SIGINTs.
interrupt() {
  rc=0
  # Emptied first: the wait below must not see the last run's text.
  : >"$work/out.raw"
  wine "$prog/kdriver-cli.exe" flash "$(win "$work/flash-nrom.nes")" >"$work/out.raw" 2>"$work/err" &
  local pid=$! deadline=$((SECONDS + 120)) i
  until tr -d '\r' <"$work/out.raw" | grep -qF "$erasing"; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "the flash ended before its erase: $(tr -d '\r' <"$work/out.raw")"; }
    [ "$SECONDS" -lt "$deadline" ] || { kill "$pid"; fail "the flash never reached its erase"; }
    sleep 0.2
  done
  for ((i = 0; i < $1; i++)); do kill -INT "$pid"; sleep 0.1; done
  wait "$pid" || rc=$?
  tr -d '\r' <"$work/out.raw" >"$work/out"
}
interrupt 1
expect 1 "flash after one Ctrl-C"
[ "$(tail -n 1 "$work/out")" = "$failed" ] || fail "one Ctrl-C: $(cat "$work/out")"
! says "$flashing" || fail "one Ctrl-C: the flash went on"
ok "one Ctrl-C: the job stops at its next erase poll and fails cleanly (exit 1)"
# The chip erases for ever, so a second flash's ID step would find it busy
# and refuse it before any erase: a fresh board.
kd_vdev_unmount "$mp"
hanging_board
interrupt 2
expect 130 "flash after two Ctrl-C"
ok "two Ctrl-C: the program ends at once with 130"
kd_vdev_unmount "$mp"

echo "== the window under Xvfb, in Japanese and in English"
# Wine takes the Windows language from LC_ALL, but only for a locale this
# machine has; both are compiled into the cache (LOCPATH), the system's own
# locales stay as they are.
locales=$cache/locale
mkdir -p "$locales"
for lang in ja_JP en_US; do
  [ -d "$locales/$lang.UTF-8" ] || localedef -i "$lang" -f UTF-8 "$locales/$lang.UTF-8" ||
    fail "localedef could not make $lang.UTF-8"
done
cp "$shooter" "$prog/"
image "$work/window.nes" 0 16 8 key=A121D339
mount_board --image "$work/window.nes"
wineserver -k 2>/dev/null || true
for lang in ja_JP en_US; do
  rm -f "$out/window-$lang.png"
  rc=0
  LOCPATH=$locales LC_ALL=$lang.UTF-8 xvfb-run -a -s "-screen 0 1024x900x24" \
    wine "$prog/kdriver-screenshot.exe" "$(win "$out/window-$lang.png")" --info \
      --dump "$(win "$work/window-$lang.nes")" --size 600x760 >"$work/shot.out" 2>&1 || rc=$?
  wineserver -k 2>/dev/null || true
  [ "$rc" = 0 ] && [ -s "$out/window-$lang.png" ] || { cat "$work/shot.out" >&2; fail "no window screenshot in $lang"; }
  same <(body "$work/window-$lang.nes") <(body "$work/window.nes") || fail "the window's dump ($lang) differs"
  ok "window in $lang: Info and Dump pressed, dump byte for byte, $out/window-$lang.png"
done
grep -qF "Donkey Kong (Japan)" "$work/shot.out" || fail "the window's Info did not name the cartridge"

# kdriver.exe itself (the GUI-subsystem program, started through WinMain):
# its window opens under its title (the English translation's); the whole X
# screen is saved.
rm -f "$out/kdriver-exe.png"
rc=0
LOCPATH=$locales LC_ALL=en_US.UTF-8 xvfb-run -a -s "-screen 0 800x860x24" bash -c '
  wine "$1" & pid=$!
  deadline=$((SECONDS + 120))
  until xwininfo -root -tree | grep -qF "kdriver 3.0 build"; do
    kill -0 $pid 2>/dev/null && [ $SECONDS -lt $deadline ] || exit 1
    sleep 0.5
  done
  sleep 2  # the first paint after the window is mapped
  import -window root "$2"
  kill $pid' _ "$prog/kdriver.exe" "$out/kdriver-exe.png" >"$work/exe.out" 2>&1 || rc=$?
wineserver -k 2>/dev/null || true
[ "$rc" = 0 ] && [ -s "$out/kdriver-exe.png" ] || { cat "$work/exe.out" >&2; fail "kdriver.exe showed no window"; }
ok "kdriver.exe opens its window under wine, $out/kdriver-exe.png"
kd_vdev_unmount "$mp"

echo "== the installer, silently, for all users and for the current user"
# install MODE DIR: installs with /S and MODE, checks lookup and the
# Start-menu entry, uninstalls and checks that nothing is left.
install_check() {
  local mode=$1 dir=$2 menu=$3
  wine "$setup" /S "$mode"
  wineserver -w
  [ -f "$dir/kdriver-cli.exe" ] || fail "$mode: no kdriver-cli.exe in $dir"
  [ -f "$menu/kdriver.lnk" ] || fail "$mode: no Start-menu entry in $menu"
  rc=0
  wine "$dir/kdriver-cli.exe" lookup A121D339 >"$work/out.raw" 2>"$work/err" || rc=$?
  tr -d '\r' <"$work/out.raw" >"$work/out"
  expect 0 "$mode: lookup"
  says "Donkey Kong (Japan)" || fail "$mode: lookup A121D339: $(cat "$work/out")"
  ok "$mode install: kdriver-cli.exe lookup A121D339 names Donkey Kong (Japan)"
  # The uninstaller copies itself away and runs from there; the server's
  # wait covers that copy too.
  wine "$dir/uninstall.exe" /S "$mode"
  wineserver -w
  [ ! -e "$dir" ] || [ -z "$(ls -A "$dir")" ] || fail "$mode: the uninstaller left $(ls -A "$dir")"
  [ ! -e "$menu/kdriver.lnk" ] || fail "$mode: the Start-menu entry is still there"
  ok "$mode uninstall: the install folder is empty (gone) and the menu entry removed"
}
c=$WINEPREFIX/drive_c
user=$(ls "$c/users" | grep -vx Public | head -n 1)
install_check /AllUsers "$c/Program Files/kdriver" "$c/ProgramData/Microsoft/Windows/Start Menu/Programs"
install_check /CurrentUser "$c/users/$user/AppData/Local/Programs/kdriver" \
  "$c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"

echo "wine program test: all $checks checks passed"
