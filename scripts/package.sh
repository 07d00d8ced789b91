#!/usr/bin/env bash
# Builds the Debian package kdriver_<version>_amd64.deb with CPack, in a
# build folder of its own (default: build-package in the project root), as a
# stripped Release build of the programs only. Its dependencies come from the
# libraries the programs link (dpkg-shlibdeps).
#
#   bash scripts/package.sh [BUILD_DIR]
#
# Then, as root:  apt-get install ./build-package/kdriver_*_amd64.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}
case $build in /*) ;; *) build=$PWD/$build ;; esac

bash "$root/scripts/setup.sh"
# Installing must not build everything first (the tests are not shipped):
# only the programs and what they need beside them are built below.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DKD_SQUIRREL_TARBALL="${KDRIVER_CACHE:-$HOME/.cache/kdriver}/squirrel3_3.1.orig.tar.gz" >/dev/null
cmake --build "$build" -j "$(nproc)" --target kdriver kdriver-cli kdriver-vdev kd_mapper_scripts kd_translations \
  kd_packaging_docs
rm -f "$build"/kdriver_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/kdriver_*_amd64.deb)
echo "package: $deb"
# lintian (if installed) must find no error in it.
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb"
  echo "package: lintian finds no errors"
fi
