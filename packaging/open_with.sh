#!/usr/bin/env bash
# What a desktop makes of a few sample files: for each, one line with its
# name, the MIME type the shared database gives it, and the menu entries
# registered to open that type, sorted. It asks GIO, as GNOME's file
# manager does, in the environment it is given (XDG_DATA_DIRS...).
#   open_with.sh
set -euo pipefail
samples=$(mktemp -d)
trap 'rm -rf "$samples"' EXIT
partwise='<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 4.0 Partwise//EN" "http://www.musicxml.org/dtds/partwise.dtd">
<score-partwise version="4.0"><part-list/></score-partwise>'
printf '%s\n' "$partwise" >"$samples/song.musicxml"
printf '%s\n' "$partwise" >"$samples/song-without-suffix"
printf 'PK\003\004 compressed' >"$samples/song.mxl"
printf 'PK\003\004 compressed' >"$samples/song.mscz"
printf '4/4\r\nC 1\r\n' >"$samples/song.txt"
printf '<?xml version="1.0"?>\n<catalog/>\n' >"$samples/other-without-suffix"
for file in "$samples"/*; do
  type=$(gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')
  apps=$(gio mime "$type" 2>/dev/null | sed -n '/^Registered applications:/,/^[^[:space:]]/s/^[[:space:]]\+//p' |
         LC_ALL=C sort -u | tr '\n' ' ')
  echo "$(basename "$file") $type ${apps% }"
done
