#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages the build needs (only those
# missing), then configures and builds into build/. Quick when nothing has changed.
# With --sanitize it builds into build-sanitize/ instead, everything instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer, and without the benchmarks. With --app it
# builds only the editor itself, not the tests and benchmarks.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-sanitize"
  options+=(-DBURGOLAN_SANITIZE=ON -DBURGOLAN_BENCH=OFF)
elif [ "${1:-}" = "--app" ]; then
  targets=(--target burgolan)
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--sanitize | --app]" >&2
  exit 2
fi

packages=(
  g++ make cmake pkg-config
  qt6-base-dev libgl-dev qt6-qpa-plugins qt6-image-formats-plugins
  libpng-dev libjpeg-dev libisal-dev libzip-dev libxxhash-dev
  libbenchmark-dev
  xvfb xdotool x11-utils imagemagick
  fonts-liberation fonts-dejavu-core
  poppler-utils
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${options[@]}"
fi
cmake --build "$build" -j2 "${targets[@]}"
