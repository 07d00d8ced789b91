#!/usr/bin/env bash
# Installs what building and testing kdriver needs on Debian 12, and fetches
# the Squirrel 3.1 source tarball (checksum-verified) into ~/.cache/kdriver.
# Idempotent: installs only what is missing.
set -euo pipefail

packages=(build-essential cmake pkg-config qtbase5-dev qttools5-dev-tools qttools5-dev qttranslations5-l10n
          libssl-dev zlib1g-dev libfuse3-dev fuse3 g++-mingw-w64-x86-64 clang
          fonts-noto-cjk xvfb xauth imagemagick python3
          desktop-file-utils appstream groff-base xxd)
command -v npm >/dev/null 2>&1 || packages+=(npm)
# Wine runs the Windows build of the device layer's tests; a console program
# needs none of its recommended desktop packages.
lean=(wine64 wine)

missing=()
for p in "${packages[@]}"; do
  # No "| grep -q" under pipefail: grep leaving early could kill the writer.
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || missing+=("$p")
done
lean_missing=()
for p in "${lean[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || lean_missing+=("$p")
done
if ((${#missing[@]} + ${#lean_missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  echo "setup: installing ${missing[*]} ${lean_missing[*]}"
  $SUDO apt-get update -q
  if ((${#missing[@]})); then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
  fi
  if ((${#lean_missing[@]})); then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${lean_missing[@]}"
  fi
fi

# Squirrel 3.1: Debian's orig tarball, from the mirror this machine's apt uses.
SQ_NAME=squirrel3_3.1.orig.tar.gz
SQ_SHA256=51942b8638a97b673e34ecf3ca50304996fa99bbdbfa7fe93d9744e6769b2f95
cache="${KDRIVER_CACHE:-$HOME/.cache/kdriver}"
. "$(dirname "$0")/fetch.sh"
kd_fetch main/s/squirrel3 "$SQ_NAME" "$SQ_SHA256" "$cache"
echo "setup: ok"
