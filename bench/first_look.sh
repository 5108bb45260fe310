#!/usr/bin/env bash
# What the first look costs over a later one, under Xvfb: the first page
# view and the first zoom beside a second one, timed from X events by
# first_look, at 64 and 32767 notes; then a small PDF export in a fresh
# process beside a MIDI export of the same score, which draws no notation.
#   first_look.sh EDITOR FIRST_LOOK RANDOM_MELODY [RUNS]
set -euo pipefail
editor=$1
first_look=$2
generator=$3
runs=${4:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for notes in 64 32767; do
  "$generator" "$notes" "$work/score.txt" "$work/score.musicxml"
  echo "$notes notes, median of $runs runs:"
  xvfb-run -a -s '-screen 0 1280x800x24 -nolisten tcp' \
    "$first_look" "$editor" "$work/score.txt" "$runs" | sed 's/^/  /'
done

score="$(dirname "$0")/../examples/ticha_noc.txt"
echo "a small PDF export in a fresh process, beside MIDI (draws no notation):"
hyperfine -N --warmup 3 --runs 30 --style basic \
  "$editor --export $work/small.pdf $score" "$editor --export $work/small.mid $score" 2>&1 |
  grep -E 'Benchmark|Time \(mean'
