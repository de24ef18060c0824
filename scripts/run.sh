#!/usr/bin/env bash
# Installs what is missing, builds, and starts Burgolan in the folder that holds townfile/Color.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --app

# Without a desktop, start a virtual X server so the editor still has a screen to run on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  source "$root/scripts/packages.sh"
  install_missing "${display_packages[@]}"
  export DISPLAY=:99
  if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    for _ in $(seq 50); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
  fi
  echo "No desktop found: Burgolan runs on the virtual display $DISPLAY (screenshot: import -display $DISPLAY -window root shot.png)"
fi

# The editor starts in data/, so a town named relative to here is named in full first.
args=()
for arg in "$@"; do
  if [ -e "$arg" ]; then args+=("$(realpath "$arg")"); else args+=("$arg"); fi
done
cd "$root/data"
exec "$root/build/burgolan" "${args[@]}"
