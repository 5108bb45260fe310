#!/usr/bin/env bash
# Melira's command line beside MuseScore 3's on the same random melody,
# each as a whole process, median of a few runs: writing a PDF and an SVG
# (MuseScore writes a file per page), and converting its MusicXML (Melira
# to a score file, MuseScore to MIDI); and Melira's peak memory in each
# (the SVG's goal is 60 MiB at 32767 notes).
#   peer_compare.sh MELIRA RANDOM_MELODY [NOTES...]
set -euo pipefail
melira=$1
generator=$2
shift 2
sizes=("${@:-64 2000 32767}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# time_ms RUNS COMMAND...: the median wall time of the command, in ms.
time_ms() {
  local runs=$1 start
  shift
  for _ in $(seq "$runs"); do
    start=$(now_ms)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
    echo $(( $(now_ms) - start ))
  done | median
}

# peak_mib COMMAND...: the command's peak resident memory, in MiB.
peak_mib() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.1f", $1 / 1024 }'
}

# row TASK NOTES MELIRA_MS PEER_MS MELIRA_MIB
row() {
  local ratio=-
  [ "$4" != - ] && ratio=$(echo "$4 / $3" | bc -l | xargs printf '%.1f')
  printf '%-22s %8s %12s %12s %8s %12s\n' "$1" "$2" "$3" "$4" "$ratio" "$5"
}

printf '%-22s %8s %12s %12s %8s %12s\n' task notes "melira ms" "mscore3 ms" ratio "melira MiB"
for notes in ${sizes[*]}; do
  "$generator" "$notes" "$work/m.txt" "$work/m.musicxml"
  pdf_ms=$(time_ms 5 "$melira" --export "$work/m.pdf" "$work/m.txt")
  svg_ms=$(time_ms 5 "$melira" --export "$work/m.svg" "$work/m.txt")
  import_ms=$(time_ms 5 "$melira" --export "$work/back.txt" "$work/m.musicxml")
  peer_pdf=- peer_svg=- peer_import=-
  if command -v mscore3 >/dev/null; then
    peer_pdf=$(QT_QPA_PLATFORM=offscreen time_ms 3 mscore3 -o "$work/p.pdf" "$work/m.musicxml" || echo -)
    peer_svg=$(QT_QPA_PLATFORM=offscreen time_ms 3 mscore3 -o "$work/p.svg" "$work/m.musicxml" || echo -)
    peer_import=$(QT_QPA_PLATFORM=offscreen time_ms 3 mscore3 -o "$work/p.mid" "$work/m.musicxml" || echo -)
  fi
  row "PDF" "$notes" "$pdf_ms" "$peer_pdf" "$(peak_mib "$melira" --export "$work/m.pdf" "$work/m.txt")"
  row "SVG" "$notes" "$svg_ms" "$peer_svg" "$(peak_mib "$melira" --export "$work/m.svg" "$work/m.txt")"
  row "MusicXML import" "$notes" "$import_ms" "$peer_import" \
    "$(peak_mib "$melira" --export "$work/back.txt" "$work/m.musicxml")"
done
