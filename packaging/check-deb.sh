#!/usr/bin/env bash
# Installs the Debian package on this machine, checks what a user meets, then
# purges it and checks that nothing of it is left. Changes the system: run it
# as root on a machine (or container) where kdriver is not installed.
#   bash packaging/check-deb.sh build-package/kdriver_<version>_amd64.deb
set -euo pipefail
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root: it installs and purges the package"
if dpkg-query -W kdriver >/dev/null 2>&1; then fail "kdriver is already installed"; fi

files=$(mktemp)
trap 'rm -f "$files"' EXIT
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' >"$files"

echo "== install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
/usr/bin/kdriver-cli lookup A121D339 >"$files.lookup" || true
grep -q 'Donkey Kong (Japan)' "$files.lookup" || fail "kdriver-cli lookup A121D339 does not name Donkey Kong (Japan)"
rm -f "$files.lookup"
man -w kdriver-cli >/dev/null || fail "man kdriver-cli finds no page"
man kdriver-cli >/dev/null 2>&1 || fail "man kdriver-cli fails"
desktop-file-validate /usr/share/applications/kdriver.desktop || fail "the desktop entry does not validate"
[ -f /usr/share/icons/hicolor/48x48/apps/kdriver.png ] || fail "no icon in the hicolor theme"
/usr/bin/kdriver-vdev --help >/dev/null || fail "kdriver-vdev does not run"
[ -x /usr/bin/kdriver ] || fail "no /usr/bin/kdriver"

echo "== purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kdriver >/dev/null
if dpkg-query -W kdriver >/dev/null 2>&1; then fail "kdriver is still known to dpkg"; fi
left=0
while read -r f; do
  # Folders shared with other packages stay; the package's own go.
  case $f in */ ) [[ $f == */kdriver/ ]] || continue ;; esac
  if [ -e "$f" ] || [ -L "$f" ]; then echo "left behind: $f" >&2; left=1; fi
done <"$files"
for d in /var/cache/man/cat1 /var/cache/man/*/cat1; do
  for p in "$d"/kdriver*.1.gz; do
    if [ -e "$p" ]; then echo "left behind: $p" >&2; left=1; fi
  done
done
[ "$left" = 0 ] || fail "the purged package left files behind"
echo "package check: installed, used and purged without a trace"
