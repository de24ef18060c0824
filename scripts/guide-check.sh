#!/usr/bin/env bash
# Checks that every picture the user guide's pages name is in IMAGES_FOLDER (docs/guide/images by
# default), as a PNG file.
#   scripts/guide-check.sh [IMAGES_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
images="${1:-$root/docs/guide/images}"
named=$(grep -oh 'src="images/[^"]*"' "$root"/docs/guide/*.html | sed 's/src="images\///; s/"$//' | sort -u)
[ -n "$named" ] || { echo "the guide names no pictures"; exit 1; }
status=0
for picture in $named; do
  if ! head -c 8 "$images/$picture" 2>/dev/null | grep -q PNG; then
    echo "missing: $picture"
    status=1
  fi
done
[ $status -eq 0 ] && echo "every picture the guide names is in $images ($(echo "$named" | wc -l) pictures)"
exit $status
