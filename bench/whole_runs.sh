#!/bin/bash
# Whole runs from cold: `burgolan --export` of a 9999 x 9999 textured town PNG to PNG beside the
# same conversion by other programs (libvips' `vips copy` at its fastest compression, ImageMagick's
# convert, Pillow), each started as a user starts it, with the machine left idle before every
# run, on the same pinned cores, in an order that rotates each round. Prints each program's
# median, min and max wall time and page faults, then the ratios; the last line is the export
# against vips. Run by hand (not by the test suite), from the source folder, after a build:
#
#   bench/whole_runs.sh [ROUNDS]          ROUNDS defaults to 5
#
# Environment: BURGOLAN_BUILD (build), BURGOLAN_PROGRAM (another burgolan to run), CORES (the taskset list, 2,3), IDLE (seconds idle before
# each run, 3; 0 runs back to back), SIDE (9999), WORK (a folder for the files; a new one in /tmp).
# Missing peers are installed by apt-get when run as root, and left out otherwise.
set -euo pipefail

rounds=${1:-5}
build=${BURGOLAN_BUILD:-build}
cores=${CORES:-2,3}
idle=${IDLE:-3}
side=${SIDE:-9999}
work=${WORK:-$(mktemp -d /tmp/whole_runs.XXXXXX)}
mkdir -p "$work"

program=${BURGOLAN_PROGRAM:-$build/burgolan}
maker="$build/bench/whole_runs_town"
for needed in "$program" "$maker"; do
  [ -x "$needed" ] || { echo "whole_runs: $needed is missing: build first (cmake --build $build)" >&2; exit 1; }
done

# Debian's packages of the peers, each installed only when its command is missing.
install_missing() {
  local command=$1 package=$2
  if ! eval "$command" >/dev/null 2>&1 && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "whole_runs: installing $package" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$package" >/dev/null 2>&1 || true
  fi
  eval "$command" >/dev/null 2>&1
}

town="$work/town.png"
if [ ! -s "$town" ]; then
  echo "whole_runs: writing the ${side} x ${side} textured town to $town" >&2
  "$maker" "$side" "$town"
fi

names=(burgolan)
commands=("'$program' --export '$work/out-burgolan.png' '$town'")
if install_missing "command -v vips" libvips-tools; then
  names+=(vips)
  commands+=("vips copy '$town' '$work/out-vips.png[compression=1]'")
fi
# ImageMagick's own convert (Debian's), at zlib level 1 without row filters (-quality 10).
if install_missing "test -x /usr/bin/convert" imagemagick; then
  names+=(convert)
  commands+=("/usr/bin/convert '$town' -quality 10 '$work/out-convert.png'")
fi
# Debian's Python, which has Debian's Pillow (another python3 may come first on the path).
if install_missing "/usr/bin/python3 -c 'import PIL'" python3-pil; then
  names+=(pillow)
  commands+=("/usr/bin/python3 -c 'import sys; from PIL import Image; Image.MAX_IMAGE_PIXELS = None; Image.open(sys.argv[1]).save(sys.argv[2], compress_level=1)' '$town' '$work/out-pillow.png'")
fi

results="$work/results.txt"
: > "$results"
count=${#names[@]}
for ((round = 0; round < rounds; ++round)); do
  for ((k = 0; k < count; ++k)); do
    i=$(((round + k) % count))
    # What the last run left to write goes to disk first: the export's save ends with a flush
    # to disk (the peers' do not), which would otherwise wait behind the others' files.
    sync
    sleep "$idle"
    # Wall seconds, minor page faults and system seconds of the whole process, as /usr/bin/time
    # counts them.
    if ! /usr/bin/time -o "$work/time.txt" -f "%e %R %S" taskset -c "$cores" sh -c "${commands[$i]}" >/dev/null 2>"$work/stderr.txt"; then
      echo "whole_runs: ${names[$i]} failed:" >&2
      cat "$work/stderr.txt" >&2
      exit 1
    fi
    echo "${names[$i]} $(tail -n 1 "$work/time.txt")" >> "$results"
    echo "round $((round + 1)): ${names[$i]} $(tail -n 1 "$work/time.txt")" >&2
  done
done

# The export must have written the very pixels it read.
if [[ " ${names[*]} " == *" vips "* ]]; then
  vips subtract "$town" "$work/out-burgolan.png" "$work/difference.v"
  vips abs "$work/difference.v" "$work/distance.v"
  largest=$(vips max "$work/distance.v")
  rm -f "$work/difference.v" "$work/distance.v"
  awk -v largest="$largest" 'BEGIN { exit !(largest == 0) }' || echo "whole_runs: warning: the export's pixels differ from the town's by up to $largest" >&2
fi

/usr/bin/python3 - "$results" "$cores" "$idle" "$rounds" "${names[@]}" <<'PY'
import statistics, sys
path, cores, idle, rounds, *names = sys.argv[1:]
times = {name: [] for name in names}
faults = {name: [] for name in names}
system = {name: [] for name in names}
for line in open(path):
    name, seconds, minor, kernel = line.split()
    times[name].append(float(seconds))
    faults[name].append(int(minor))
    system[name].append(float(kernel))
print(f"{rounds} rounds on cores {cores}, {idle} s idle before each run")
for name in names:
    t = times[name]
    print(f"{name:10} median {statistics.median(t):6.2f} s  min {min(t):6.2f}  max {max(t):6.2f}"
          f"  max/min {max(t) / min(t):5.2f}  system {statistics.median(system[name]):5.2f} s"
          f"  minor faults {int(statistics.median(faults[name]))}")
base = statistics.median(times["burgolan"])
for name in names[1:]:
    print(f"burgolan --export / {name}, medians: {base / statistics.median(times[name]):.2f}")
t = times["burgolan"]
print(f"burgolan --export max/min from cold: {max(t) / min(t):.2f}")
if "vips" in names:
    print(f"burgolan --export / vips copy (compression=1), medians: {base / statistics.median(times['vips']):.2f}")
PY
