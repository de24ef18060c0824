#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages the build needs (only those
# missing: for the editor alone with --app, for the tests and benchmarks too otherwise), then
# configures and builds into build/. Quick when nothing has changed.
# With --sanitize it builds into build-sanitize/ instead, everything instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer, and without the benchmarks. With --portable
# it builds into build-portable/ with BURGOLAN_PORTABLE (only Qt and the standard library where
# the system offers more: src/platform/platform_*), without the benchmarks and without debug
# information (the same code, quicker to link and smaller on disk). With --app it
# builds only the editor itself, not the tests and benchmarks.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-sanitize"
  options+=(-DBURGOLAN_SANITIZE=ON -DBURGOLAN_BENCH=OFF)
elif [ "${1:-}" = "--portable" ]; then
  build="$root/build-portable"
  options+=(-DBURGOLAN_PORTABLE=ON -DBURGOLAN_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
elif [ "${1:-}" = "--app" ]; then
  targets=(--target burgolan)
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--sanitize | --portable | --app]" >&2
  exit 2
fi

source "$root/scripts/packages.sh"
if [ ${#targets[@]} -gt 0 ]; then
  install_missing "${editor_packages[@]}"
else
  install_missing "${editor_packages[@]}" "${test_packages[@]}"
fi

# The editor alone builds without the benchmarks (and Google Benchmark); the whole suite with
# them, turned on again where an editor-only build came first.
if [ ! -f "$build/CMakeCache.txt" ]; then
  [ ${#targets[@]} -gt 0 ] && options+=(-DBURGOLAN_BENCH=OFF)
  cmake -S "$root" -B "$build" "${options[@]}"
elif [ ${#targets[@]} -eq 0 ] && [ "$build" = "$root/build" ] && grep -q '^BURGOLAN_BENCH:BOOL=OFF' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -DBURGOLAN_BENCH=ON
fi
cmake --build "$build" -j2 "${targets[@]}"
