#!/usr/bin/env bash
# Installs the build into a fresh prefix, validates the desktop entry and the AppStream
# metadata, and starts the installed program the way the desktop entry does: in its Path=
# folder, where the default building list must be found.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/burgolan.desktop"
for file in "$prefix/bin/burgolan" "$entry" "$prefix/share/icons/hicolor/64x64/apps/burgolan.png" \
            "$prefix/share/doc/burgolan/guide/index.html" "$prefix/share/doc/burgolan/guide/images/first-town.png" \
            "$prefix/share/metainfo/io.github.burgolan.Burgolan.metainfo.xml"; do
  [ -e "$file" ] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$entry"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.burgolan.Burgolan.metainfo.xml"

folder="$(sed -n 's/^Path=//p' "$entry")"
program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
[ "$folder" = "$prefix/share/burgolan" ] || { echo "Path= is $folder"; exit 1; }
[ "$program" = "$prefix/bin/burgolan" ] || { echo "Exec= is $program"; exit 1; }
[ -f "$folder/townfile/Color/ColorList.txt" ] || { echo "no default list under $folder"; exit 1; }
grep -q '^MimeType=.*image/png;' "$entry" || { echo "MimeType lacks PNG"; exit 1; }

# Started from its folder it comes up and stays up until stopped (timeout's 124).
status=0
(cd "$folder" && XDG_DATA_HOME="$prefix/data" QT_QPA_PLATFORM=offscreen timeout 5 "$program") >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || { echo "the installed program ended with $status"; exit 1; }
version=$("$program" --version | sed -n 's/^burgolan //p')
[ -n "$version" ] || { echo "no version"; exit 1; }
# One version everywhere: the metadata's release is the program's own.
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/io.github.burgolan.Burgolan.metainfo.xml" \
  || { echo "the metadata's release is not version $version"; exit 1; }
echo "installed program checked"
