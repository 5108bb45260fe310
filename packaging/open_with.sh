#!/usr/bin/env bash
# What a desktop offers for a few sample files, as GNOME's file manager
# asks GIO, in the environment it is given (XDG_DATA_DIRS...).
#   open_with.sh
#     prints one line a sample: its name, the MIME type the shared database
#     gives it, and the menu entries registered to open that type, sorted.
#   open_with.sh keeps BEFORE AFTER ENTRY...
#     compares two such listings, before and after a program was installed:
#     fails, saying why, when AFTER no longer offers an entry that BEFORE
#     offered for a sample, or does not offer each ENTRY for MusicXML
#     (.musicxml and .mxl).
set -euo pipefail
# GIO's headings, read below, in English whatever the user's language.
export LC_ALL=C.UTF-8 LANGUAGE=

# offered LISTING SAMPLE ENTRY
offered() { grep -qE "^$2 [^ ]+ (.* )?$3( |\$)" <<<"$1"; }

if [ "${1:-}" = keeps ]; then
  before=$2
  after=$3
  shift 3
  failures=0
  while read -r name _ entries; do
    for entry in $entries; do
      offered "$after" "$name" "$entry" || { echo "$name is no longer offered to $entry"; failures=$((failures + 1)); }
    done
  done <<<"$before"
  for name in song.musicxml song.mxl; do
    for entry in "$@"; do
      offered "$after" "$name" "$entry" || { echo "$name is not offered to $entry"; failures=$((failures + 1)); }
    done
  done
  [ "$failures" -eq 0 ]
  exit
fi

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
  entries=$(gio mime "$type" 2>/dev/null | sed -n '/^Registered applications:/,/^[^[:space:]]/s/^[[:space:]]\+//p' |
            LC_ALL=C sort -u | tr '\n' ' ')
  echo "$(basename "$file") $type ${entries% }"
done
