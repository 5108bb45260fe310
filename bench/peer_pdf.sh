#!/usr/bin/env bash
# Time to write a PDF of the same random melody: Melira's command line
# beside MuseScore 3's, each as a whole process, median of a few runs.
#   peer_pdf.sh MELIRA RANDOM_MELODY [NOTES...]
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

printf '%-10s %14s %14s %10s\n' notes "melira ms" "mscore3 ms" ratio
for notes in ${sizes[*]}; do
  "$generator" "$notes" "$work/m.txt" "$work/m.musicxml"
  melira_ms=$(time_ms 5 "$melira" --export "$work/m.pdf" "$work/m.txt")
  if command -v mscore3 >/dev/null; then
    peer_ms=$(QT_QPA_PLATFORM=offscreen time_ms 3 mscore3 -o "$work/p.pdf" "$work/m.musicxml" || echo -)
  else
    peer_ms=-
  fi
  ratio=-
  [ "$peer_ms" != - ] && ratio=$(echo "$peer_ms / $melira_ms" | bc -l | xargs printf '%.1f')
  printf '%-10s %14s %14s %10s\n' "$notes" "$melira_ms" "$peer_ms" "$ratio"
done
