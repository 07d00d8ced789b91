#!/usr/bin/env bash
# cmake --install into a staging folder, then the installed tree as a user
# meets it: the programs through their links in bin/ find the mapper scripts
# and translations beside their real files (a dump on the virtual dumper, a
# translated --help), the catalogue answers, the desktop entry and the
# AppStream file validate, the manual pages render and the bash completion
# offers commands, options and values. The Debian package is built from this
# same tree (scripts/package.sh).
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -c /dev/fuse ] || fail "FUSE is not available here (no /dev/fuse); the mounted virtual dumper tests need it"
for tool in desktop-file-validate appstreamcli groff; do
  command -v "$tool" >/dev/null || fail "$tool not found (scripts/setup.sh installs it)"
done

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    fusermount3 -u "$work/mnt" 2>/dev/null || fusermount3 -uz "$work/mnt" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
usr=$root/usr

echo "== layout"
for f in bin/kdriver bin/kdriver-cli bin/kdriver-vdev lib/kdriver/kdriver lib/kdriver/kdriver-cli \
         lib/kdriver/va3_chs.qm lib/kdriver/va3_jpn.qm lib/kdriver/va3_en.qm \
         share/applications/kdriver.desktop share/metainfo/org.example.kdriver.metainfo.xml \
         share/icons/hicolor/scalable/apps/kdriver.svg share/bash-completion/completions/kdriver-cli \
         share/man/man1/kdriver.1.gz share/man/man1/kdriver-cli.1.gz share/man/man1/kdriver-vdev.1.gz \
         share/doc/kdriver/copyright share/doc/kdriver/changelog.gz; do
  [ -f "$usr/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 96 128 256; do
  [ -f "$usr/share/icons/hicolor/${size}x${size}/apps/kdriver.png" ] || fail "no ${size}x${size} icon"
done
for program in kdriver kdriver-cli; do
  [ "$(readlink "$usr/bin/$program")" = "../lib/kdriver/$program" ] || fail "bin/$program is not a relative link"
done
scripts=$(find "$usr/lib/kdriver/mapper" -name '*.nut' -printf . | wc -c)
[ "$scripts" -gt 0 ] && [ "$scripts" = "$(find "$build/bin/mapper" -name '*.nut' -printf . | wc -c)" ] ||
  fail "installed mapper scripts ($scripts) differ from the built ones"
[ -n "$(find "$usr/lib/kdriver/mapper/lib" -name '*.nut' 2>/dev/null)" ] || fail "the mapper scripts' library (mapper/lib) is not installed"

echo "== the catalogue and the translations, through the link"
"$usr/bin/kdriver-cli" lookup A121D339 >"$work/lookup" || fail "lookup A121D339 failed"
grep -q 'Donkey Kong (Japan)' "$work/lookup" || fail "lookup A121D339 does not name Donkey Kong (Japan)"
LC_ALL=C LANGUAGE= "$usr/bin/kdriver-cli" --help >"$work/help-c"
LC_ALL=ja_JP.UTF-8 LANGUAGE= "$usr/bin/kdriver-cli" --help >"$work/help-ja" 2>/dev/null || true
! cmp -s "$work/help-c" "$work/help-ja" || fail "no translation found beside the installed program"

echo "== a dump through the link runs the installed mapper script"
mkdir "$work/mnt"
# NROM-256 with random content: 32 KiB PRG, 8 KiB CHR.
{ printf 'NES\x1a\x02\x01\x00\x00'; head -c 8 /dev/zero; head -c $((32768 + 8192)) /dev/urandom; } >"$work/cart.nes"
"$usr/bin/kdriver-vdev" -f "$work/mnt" "$work/cart.nes" 2>"$work/vdev.log" &
pid=$!
deadline=$((SECONDS + 60))
until [ -e "$work/mnt/K-DRIVER.DMP" ]; do
  kill -0 "$pid" 2>/dev/null || { cat "$work/vdev.log" >&2; pid=; fail "kdriver-vdev exited before mounting"; }
  [ "$SECONDS" -lt "$deadline" ] || fail "kdriver-vdev did not mount within 60 s"
  sleep 0.1
done
KDRIVER_VOLUMES=$work/mnt "$usr/bin/kdriver-cli" dump --mapper 0 --prg 32K --chr 8K --ram NONE \
  --mirroring auto "$work/dump.nes" >"$work/dump.log" 2>&1 || { cat "$work/dump.log" >&2; fail "dump failed"; }
cmp <(tail -c +17 "$work/cart.nes") <(tail -c +17 "$work/dump.nes") || fail "the dump differs from the cartridge"

echo "== desktop entry, AppStream, manual pages"
desktop-file-validate "$usr/share/applications/kdriver.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$usr/share/metainfo/org.example.kdriver.metainfo.xml" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log" >&2; fail "the AppStream file does not validate"; }
for page in kdriver kdriver-cli kdriver-vdev; do
  zcat "$usr/share/man/man1/$page.1.gz" >"$work/$page.1"
  groff -man -Tutf8 -ww -z "$work/$page.1" 2>"$work/groff.log"
  [ ! -s "$work/groff.log" ] || { cat "$work/groff.log" >&2; fail "$page.1 has roff warnings"; }
done

echo "== bash completion"
complete_line() { # WORDS...: the completions of the last word
  PATH=$usr/bin:$PATH bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _kdriver_cli kdriver-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$usr/share/bash-completion/completions/kdriver-cli" "$@" | sort | tr '\n' ' '
}
check_completion() { # EXPECTED WORDS...
  local want=$1
  shift
  local got
  got=$(complete_line "$@")
  [ "$got" = "$want" ] || fail "completing '$*' gave '$got', not '$want'"
}
check_completion "dump " kdriver-cli du
check_completion "read-ram " kdriver-cli re
check_completion "--prg " kdriver-cli dump --pr
check_completion "1024K 128K 16K " kdriver-cli dump --prg 1
check_completion "vertical " kdriver-cli read-ram --mirroring v
check_completion "--old-adapter " kdriver-cli flash --o
check_completion "lookup " kdriver-cli help lo
check_completion "--key " kdriver-cli learn --k
all=$(complete_line kdriver-cli "")
for c in info dump read-ram write-ram flash lookup verify learn; do
  [[ " $all " == *" $c "* ]] || fail "completion does not offer $c (got: $all)"
done

echo "install test: all checks passed"
