#!/usr/bin/env bash
# Makes the pictures of the user guide: starts the editor on a virtual display of its own with
# fresh settings and uses it as a newcomer would, taking a picture at each step the guide shows.
#   scripts/guide-shots.sh [OUTPUT_FOLDER]     (docs/guide/images by default)
# BURGOLAN_BUILD names the build folder (build/ by default). Needs Xvfb, xdotool and ImageMagick
# (scripts/test.sh installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BURGOLAN_BUILD:-$root/build}"
out="${1:-$root/docs/guide/images}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# A display no one else uses.
number=97
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
export DISPLAY=":$number"
scratch="$(mktemp -d)"
Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
  [ -n "$program" ] && kill -9 "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Fresh settings and no journals of anyone else's.
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" QT_QPA_PLATFORM=xcb
pause() { sleep "${1:-0.6}"; }

start() {
  (cd "$root/data" && exec "$build/burgolan") >"$scratch/program.log" 2>&1 &
  program=$!
  window=$(xdotool search --sync --onlyvisible --name "Burgolan" | head -1)
  pause 1.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  WX=$X
  WY=$Y
}

# Window coordinates (the main window's top left is 0, 0).
move() { xdotool mousemove $((WX + $1)) $((WY + $2)); }
click() { move "$1" "$2"; pause 0.2; xdotool click 1; pause; }
# A drag from x1,y1 to x2,y2 in small steps, as a hand makes it.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-30}
  move "$x1" "$y1"; pause 0.2
  xdotool mousedown 1
  for k in $(seq 1 "$steps"); do
    move $((x1 + (x2 - x1) * k / steps)) $((y1 + (y2 - y1) * k / steps))
    sleep 0.03
  done
  xdotool mouseup 1
  pause
}
key() { xdotool key "$@"; pause; }
# A picture of the screen around the main window (and what opens beside it), or of the part
# given as x y width height in window coordinates.
shot() {
  local name=$1
  if [ $# -ge 5 ]; then
    import -window root -crop "$4x$5+$((WX + $2))+$((WY + $3))" +repage "$out/$name"
  else
    import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 40))+$((WX - 20))+$((WY - 20))" +repage "$out/$name"
  fi
  echo "made $name"
}

# Where things are in the main window at its design size.
town_x=212; town_y=19            # the town's top left
red_tile_house="40 168"          # palette pictures
slate_roof_house="42 272"
hipped_roof_house="42 368"

start
shot window.png

# A first town: a street of houses, a river, a street name.
click $red_tile_house
drag $((town_x + 30)) $((town_y + 45)) $((town_x + 400)) $((town_y + 50)) 40
key ctrl+d
# The Drawing Options window opens beside the main one, to its left.
shot drawing-options.png -260 -20 $((WIDTH + 280)) $((HEIGHT + 40))
# A wider brush: the size bar's top arrow, in the Drawing Options window beside the main one.
for _ in $(seq 8); do click 62 13; done
drag $((town_x + 90)) $((town_y + 100)) $((town_x + 150)) $((town_y + 430)) 40
key ctrl+d
key ctrl+t
xdotool type --delay 40 "Mill Street"
pause
shot enter-text.png
key Return
click $((town_x + 200)) $((town_y + 140))
shot first-town.png

# The palette: Ctrl+click marks buildings for scattering.
xdotool keydown ctrl; click $slate_roof_house; click $hipped_roof_house; xdotool keyup ctrl; pause
shot palette-marks.png 0 19 212 480

# Menus.
click 97 8
shot tools-menu.png
key Escape
click 189 8
shot rotate-menu.png
key Escape
click 56 8
shot edit-menu.png
key Escape
click 237 8
shot help-menu.png
key Escape

# Turning: F7 turns the current building 90 degrees clockwise; stamp it.
key F7
click $((town_x + 330)) $((town_y + 220))

# The selection tool: pick a house, see its frame and its name.
key ctrl+l
click $((town_x + 45)) $((town_y + 50))
shot select.png
drag $((town_x + 45)) $((town_y + 50)) $((town_x + 45)) $((town_y + 330)) 20
key Escape
key ctrl+l

# The grid and zoom.
key ctrl+g
key ctrl+minus
shot grid-zoom.png
key ctrl+0
key ctrl+g

# Dialogs: New Town (after its question: the town has changes), Print Options, Save Town As.
key ctrl+n
key alt+y
pause
shot new-town.png
key Escape
click 20 8
click 78 231
pause 1
shot print-options.png -20 -200 $((WIDTH + 240)) $((HEIGHT + 240))
key Escape
# Saved and printed to a PDF, as the first town's steps end: a bare name gets the type chosen
# in the dialog (a Burgolan town, .ora).
click 20 8
click 80 117
pause 2
shot save-as.png -140 -80 $((WIDTH + 280)) $((HEIGHT + 160))
xdotool type --delay 30 "$scratch/first-town"
key Return
pause 2
click 20 8
click 72 297
pause 2
xdotool type --delay 30 "$scratch/first-town.pdf"
key Return
pause 3
if [ ! -s "$scratch/first-town.ora" ] || [ ! -s "$scratch/first-town.pdf" ]; then
  echo "the first town was not saved and exported to a PDF" >&2
  exit 1
fi
click 20 8
shot file-menu.png
key Escape

# A change after the save.
click $red_tile_house
click $((town_x + 300)) $((town_y + 330))

# A crash loses nothing: the program killed, and started again.
pause 1.5
kill -9 "$program"
wait "$program" 2>/dev/null || true
program=""
start
# frmRecover comes centred on the screen.
shot recover.png -20 -20 $((WIDTH + 200)) $((HEIGHT + 40))
key Return
pause 1
shot recovered.png
kill -9 "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=""
