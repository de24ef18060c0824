#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless with CTest.
#   scripts/test.sh [--sanitize] [ctest arguments...]
# --sanitize builds and runs it in build-sanitize/ under AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the test that drew it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$root/build-sanitize"
  "$root/scripts/setup.sh" --sanitize
else
  "$root/scripts/setup.sh"
fi
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j2 "$@"
