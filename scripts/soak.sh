#!/usr/bin/env bash
# A memory soak: starts the editor on a virtual display of its own, with scratch settings and a
# scratch recovery folder, drives it with random (but seeded, so repeatable) pointer and key input
# for a while, and samples its resident memory every few seconds into a CSV file. At the end it
# prints the memory at the start, after three minutes and at the end, and how much it grew over
# the last two minutes.
#   scripts/soak.sh [SECONDS]        (300 by default)
# Environment:
#   BURGOLAN_BUILD  the build folder (build/ by default: the release build)
#   SOAK_SEED       the input's seed (1 by default)
#   SOAK_CSV        where the samples go (soak-memory.csv in the current folder by default)
#   SOAK_EVERY      seconds between samples (5 by default)
#   SOAK_SHOT       a PNG file for a picture of the screen at the end (none by default)
#   SOAK_WRAP       a command to start the editor under (for example "heaptrack -o /tmp/soak")
# Anything else in the environment reaches the editor (MALLOC_ARENA_MAX, ASAN_OPTIONS).
# Needs Xvfb and xdotool (scripts/test.sh installs them). Not part of the test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BURGOLAN_BUILD:-$root/build}"
seconds="${1:-300}"
seed="${SOAK_SEED:-1}"
csv="${SOAK_CSV:-$PWD/soak-memory.csv}"
every="${SOAK_EVERY:-5}"
wrap="${SOAK_WRAP:-}"

# A display no one else uses.
number=120
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
export DISPLAY=":$number"
scratch="$(mktemp -d)"
Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
launcher=""
sampler=""
cleanup() {
  [ -n "$sampler" ] && kill "$sampler" 2>/dev/null || true
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true
  [ -n "$launcher" ] && wait "$launcher" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Scratch settings, recovery journals and home: nothing of anyone else's is read or left behind.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache" QT_QPA_PLATFORM=xcb LANG=C.UTF-8
mkdir -p "$HOME"

# shellcheck disable=SC2086 # SOAK_WRAP is a command with its arguments
(cd "$root/data" && exec $wrap "$build/burgolan") >"$scratch/program.log" 2>&1 &
launcher=$!
window=$(xdotool search --sync --onlyvisible --name "Software.s Burgolan" | head -1)
# The editor's own process, also when it runs under a wrapper.
pid=$(xdotool getwindowpid "$window")
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
WX=$X
WY=$Y

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
started=$(date +%s)
echo "seconds,vmrss_kib,rss_anon_kib,rss_file_kib" >"$csv"
(
  while kill -0 "$pid" 2>/dev/null; do
    awk -v t=$(($(date +%s) - started)) '
      /^VmRSS:/ { rss = $2 } /^RssAnon:/ { anon = $2 } /^RssFile:/ { file = $2 }
      END { print t "," rss "," anon "," file }' "/proc/$pid/status" >>"$csv" 2>/dev/null || break
    sleep "$every"
  done
) &
sampler=$!

# The input. One generator for everything, so that a seed gives the same sequence of actions.
RANDOM=$seed
pick() { R=$((RANDOM % $1)); }
# A random point of the town area (window coordinates: x >= 212, below the menu bar).
town_point() { pick 440; PX=$((216 + R)); pick 430; PY=$((24 + R)); }
move() { xdotool mousemove $((WX + $1)) $((WY + $2)); }
nap() { sleep "0.0$1"; }
# A modal window the input opened by chance (a double-click on a label asks for its text) is
# answered with Escape; the Drawing Options window is not modal and stays.
answer_modal() {
  local focused name
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 0
  name=$(xdotool getwindowname "$focused" 2>/dev/null) || return 0
  case "$name" in
    *"Software's Burgolan"*|"Drawing Options"|Burgolan) ;;
    *) xdotool key Escape; sleep 0.2 ;;
  esac
}
drag() {
  local button=$1 steps x y
  town_point; move "$PX" "$PY"; nap 3
  xdotool mousedown "$button"
  pick 25; steps=$((3 + R))
  x=$PX; y=$PY
  for _ in $(seq "$steps"); do
    pick 41; x=$((x + R - 20)); pick 41; y=$((y + R - 20))
    x=$((x < 212 ? 212 : x > 655 ? 655 : x)); y=$((y < 22 ? 22 : y > 458 ? 458 : y))
    move "$x" "$y"; nap 2
  done
  xdotool mouseup "$button"
}
keys=(ctrl+d ctrl+e ctrl+l space F1 F2 F3 F4 F5 F6 F7 F8 F9 ctrl+z ctrl+z ctrl+y
      Left Right Up Down shift+Right Delete ctrl+equal ctrl+minus ctrl+0 ctrl+9 ctrl+a ctrl+g
      ctrl+c ctrl+v ctrl+x ctrl+m ctrl+bracketright ctrl+bracketleft Escape)
label() {
  xdotool key ctrl+t; sleep 0.3
  pick 1000; xdotool type --delay 5 "Street $R"
  xdotool key Return; sleep 0.2
  town_point; move "$PX" "$PY"; nap 3
  pick 3; xdotool click $((R + 1))
}

actions=0
end=$((started + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
  kill -0 "$pid" 2>/dev/null || { echo "The editor ended during the soak; its output:"; cat "$scratch/program.log"; exit 1; }
  pick 100
  if [ "$R" -lt 30 ]; then town_point; move "$PX" "$PY"
  elif [ "$R" -lt 45 ]; then town_point; move "$PX" "$PY"; nap 2; xdotool click 1
  elif [ "$R" -lt 60 ]; then drag 1
  elif [ "$R" -lt 64 ]; then drag 3
  elif [ "$R" -lt 96 ]; then pick ${#keys[@]}; xdotool key "${keys[$R]}"
  else label
  fi
  actions=$((actions + 1))
  nap 3
  answer_modal
done
# A picture of the screen as the soak left it, when asked for (needs ImageMagick).
[ -n "${SOAK_SHOT:-}" ] && import -window root "$SOAK_SHOT"
# A last sample at the very end.
elapsed=$(($(date +%s) - started))
echo "$elapsed,$(rss),," >>"$csv"
kill "$sampler" 2>/dev/null || true
sampler=""

# A clean end (File > Exit, and Yes to leaving the changes), so that a sanitized build's leak
# check and a wrapper such as heaptrack see the program end as a user ends it.
answer_modal
xdotool key Escape
xdotool windowfocus "$window" 2>/dev/null || true
xdotool key ctrl+q; sleep 1
xdotool key y
ended=""
for _ in $(seq 1200); do kill -0 "$pid" 2>/dev/null || { ended=yes; break; }; sleep 0.1; done
[ -n "$ended" ] && wait "$launcher" 2>/dev/null || true

# The figures: the first sample, the one nearest three minutes, the last, and the growth from
# the sample nearest two minutes before the end.
awk -F, -v total="$elapsed" -v actions="$actions" '
  BEGIN { n = 0 }
  NR == 1 { next }
  { t[n] = $1; r[n] = $2; n++ }
  END {
    near3 = 0; near2 = 0
    for (k = 0; k < n; k++) {
      if ((t[k] - 180) ^ 2 < (t[near3] - 180) ^ 2) near3 = k
      if ((t[k] - (total - 120)) ^ 2 < (t[near2] - (total - 120)) ^ 2) near2 = k
    }
    printf "actions: %d in %d s\n", actions, total
    printf "RSS at start (%d s): %.1f MiB\n", t[0], r[0] / 1024
    if (total >= 180) printf "RSS after 3 min (%d s): %.1f MiB\n", t[near3], r[near3] / 1024
    printf "RSS at end (%d s): %.1f MiB\n", t[n - 1], r[n - 1] / 1024
    printf "growth over the last two minutes (%d s to %d s): %+.1f MiB\n", t[near2], t[n - 1], (r[n - 1] - r[near2]) / 1024
  }' "$csv"
echo "samples: $csv"
if [ -n "$ended" ]; then echo "the editor ended cleanly"; else echo "the editor did not end within two minutes of Exit"; fi
grep -h "^SUMMARY:" "$scratch/program.log" || true
if [ -s "$scratch/program.log" ]; then
  cp "$scratch/program.log" "${csv%.csv}.log"
  echo "the editor's output: ${csv%.csv}.log"
fi
