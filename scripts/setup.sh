#!/usr/bin/env bash
# Installs what building and testing kdriver needs on Debian 12, and fetches
# the Squirrel 3.1 source tarball (checksum-verified) into ~/.cache/kdriver.
# Idempotent: installs only what is missing.
set -euo pipefail

packages=(build-essential cmake pkg-config qtbase5-dev qttools5-dev-tools qttools5-dev
          libssl-dev zlib1g-dev libfuse3-dev fuse3 g++-mingw-w64-x86-64 clang
          fonts-noto-cjk xvfb xauth imagemagick python3
          desktop-file-utils appstream groff-base)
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
mkdir -p "$cache"
if ! echo "$SQ_SHA256  $cache/$SQ_NAME" | sha256sum -c --status 2>/dev/null; then
  # Missing files and an early head are normal here, not failures.
  mirror=$( { cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } | sed -n 's/^URIs:[[:space:]]*//p' | tr ' ' '\n'
            { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
              sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' ) || true
  mirror=$(printf '%s\n' "$mirror" | grep -v -- '-security' | grep -v '^$' | sed -n 1p || true)
  [ -n "$mirror" ] || { echo "setup: no Debian mirror found in the apt configuration" >&2; exit 1; }
  echo "setup: fetching $SQ_NAME"
  rm -f "$cache/$SQ_NAME"
  /usr/lib/apt/apt-helper download-file "${mirror%/}/pool/main/s/squirrel3/$SQ_NAME" \
      "$cache/$SQ_NAME" "SHA256:$SQ_SHA256" 2>&1 | grep -v 'unsandboxed' || true
  echo "$SQ_SHA256  $cache/$SQ_NAME" | sha256sum -c --status ||
    { echo "setup: $SQ_NAME failed its checksum" >&2; exit 1; }
fi
echo "setup: ok"
