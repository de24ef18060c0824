#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless with CTest.
#   scripts/test.sh [--sanitize | --portable] [ctest arguments...]
# --sanitize builds and runs it in build-sanitize/ under AddressSanitizer and
# UndefinedBehaviorSanitizer: any report fails the test that drew it. --portable builds and runs
# it in build-portable/ with BURGOLAN_PORTABLE: every system call of src/platform/ takes the
# fallback a system without it (Windows, macOS) would take.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$root/build-sanitize"
  "$root/scripts/setup.sh" --sanitize
elif [ "${1:-}" = "--portable" ]; then
  shift
  build="$root/build-portable"
  "$root/scripts/setup.sh" --portable
else
  "$root/scripts/setup.sh"
fi
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j2 "$@"
