#!/usr/bin/env bash
# Builds kdriver and runs every test: the normal build, the same suite under
# AddressSanitizer + UndefinedBehaviorSanitizer, the Windows cross-compile of
# the device layer and its tests run under wine, and a short smoke run of each
# fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
status=0

echo "== build"
bash scripts/build.sh build
echo "== tests"
(cd build && ctest --output-on-failure -j 2) || status=1

if [ -f scripts/cross-check.sh ]; then
  echo "== Windows cross-compile of device/"
  bash scripts/cross-check.sh || status=1
fi

if [ -f tests/device/windows/run_wine.sh ]; then
  echo "== Windows device layer under wine, against the virtual dumper"
  bash tests/device/windows/run_wine.sh "$root" build/bin/kdriver-vdev || status=1
fi

if [ "${KD_SKIP_SANITIZE:-0}" != 1 ]; then
  echo "== sanitizer build"
  bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DKD_SANITIZE=ON
  echo "== tests under sanitizers"
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     ctest --output-on-failure -j 2) || status=1
fi

if [ -f scripts/fuzz.sh ] && [ "${KD_SKIP_FUZZ:-0}" != 1 ]; then
  echo "== fuzz smoke"
  bash scripts/fuzz.sh 20 || status=1
fi

if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "TESTS FAILED"; fi
exit $status
