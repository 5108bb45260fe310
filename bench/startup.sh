#!/usr/bin/env bash
# Start-up time and peak memory of the editor beside a bare Qt program that
# only shows an empty main window, under Xvfb, median of several runs; then
# the editor's time to open a 32767-note score (from the Return in the file
# dialog to the caption naming it) and its peak memory after, the same with
# the score given on the command line as a double-click gives it; and the
# memory after opening and closing that score ten times in one window.
#   startup.sh EDITOR BARE_PROGRAM [RUNS]
set -euo pipefail
editor=$1
bare=$2
runs=${3:-7}
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
peak_kib() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status"; }
# xdotool matches any one of the conditions unless told --all: a window of
# the process with another name would do.
wait_for_title() {  # wait_for_title PID REGEX
  until xdotool search --all --onlyvisible --pid "$1" --name "$2" >/dev/null 2>&1; do sleep 0.002; done
}
resident_kib() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status"; }
# Waits until the process shows no window but its main one.
wait_for_dialogs_gone() {  # wait_for_dialogs_gone PID MAIN_WINDOW
  while xdotool search --all --onlyvisible --pid "$1" --name '.' 2>/dev/null | grep -qvx "$2"; do
    sleep 0.01
  done
}
wait_for_dialog() {  # wait_for_dialog PID MAIN_WINDOW
  until xdotool search --all --onlyvisible --pid "$1" --name '.' 2>/dev/null | grep -qvx "$2"; do
    sleep 0.01
  done
}
# open_score PID WINDOW PATH: Otevřít (Ctrl+O), the path typed, Return;
# prints the milliseconds from the Return to the caption naming the file.
open_score() {
  # Xvfb has no window manager to give the focus back after a dialog.
  xdotool windowfocus --sync "$2"
  xdotool key ctrl+o
  wait_for_dialog "$1" "$2"
  sleep 0.3
  xdotool type "$3"
  local start
  start=$(now_ms)
  xdotool key Return
  wait_for_title "$1" "^Melira - $3"
  echo $(( $(now_ms) - start ))
  wait_for_dialogs_gone "$1" "$2"
}
# new_score PID WINDOW: Ctrl+N and the 4/4 offered first: the score closes.
new_score() {
  xdotool windowfocus --sync "$2"
  xdotool key ctrl+n
  wait_for_dialog "$1" "$2"
  sleep 0.2
  xdotool key Return
  wait_for_title "$1" '^Melira - Bez n'
  wait_for_dialogs_gone "$1" "$2"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '4/4\r\n' > "$work/long.txt"
for i in $(seq 32767); do
  case $((i % 4)) in 0) echo -ne 'pomlka 1\r\n' ;; 1) echo -ne 'C 0,5\r\n' ;; 2) echo -ne 'g 1,5\r\n' ;; 3) echo -ne 'Fis 4\r\n' ;; esac
done >> "$work/long.txt"

# measure PROGRAM TITLE [ARGUMENT...]: start time (ms) and peak memory
# (KiB) once a window of that title is shown.
measure() {
  local start pid shown program=$1 title=$2
  shift 2
  start=$(now_ms)
  "$program" "$@" >/dev/null 2>&1 &
  pid=$!
  wait_for_title "$pid" "$title"
  shown=$(now_ms)
  echo "$((shown - start)) $(peak_kib "$pid") $pid"
}

: > "$work/editor" ; : > "$work/bare"; : > "$work/open"; : > "$work/given"
for _ in $(seq "$runs"); do
  read -r ms kib pid < <(measure "$bare" '^Bare$')
  echo "$ms $kib" >> "$work/bare"
  kill "$pid"; wait "$pid" 2>/dev/null || true

  read -r ms kib pid < <(measure "$editor" '^Melira$')
  echo "$ms $kib" >> "$work/editor"
  window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Melira$' | head -n1)
  echo "$(open_score "$pid" "$window" "$work/long.txt") $(peak_kib "$pid")" >> "$work/open"
  kill "$pid"; wait "$pid" 2>/dev/null || true

  # As a double-click in the file manager opens it: the score given.
  read -r ms kib pid < <(measure "$editor" '^Melira - ' "$work/long.txt")
  echo "$ms $kib" >> "$work/given"
  kill "$pid"; wait "$pid" 2>/dev/null || true
done

# Ten times open and closed in one window: what stays after the first
# close is the program's; what grows after it would be a leak.
"$editor" >/dev/null 2>&1 &
pid=$!
wait_for_title "$pid" '^Melira$'
window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Melira$' | head -n1)
for round in $(seq 10); do
  open_score "$pid" "$window" "$work/long.txt" >/dev/null
  new_score "$pid" "$window"
  [ "$round" -eq 1 ] && first_kib=$(resident_kib "$pid")
done
tenth_kib=$(resident_kib "$pid")
kill "$pid"; wait "$pid" 2>/dev/null || true

bare_ms=$(cut -d' ' -f1 "$work/bare" | median)
bare_kib=$(cut -d' ' -f2 "$work/bare" | median)
editor_ms=$(cut -d' ' -f1 "$work/editor" | median)
editor_kib=$(cut -d' ' -f2 "$work/editor" | median)
open_ms=$(cut -d' ' -f1 "$work/open" | median)
open_kib=$(cut -d' ' -f2 "$work/open" | median)
given_ms=$(cut -d' ' -f1 "$work/given" | median)
given_kib=$(cut -d' ' -f2 "$work/given" | median)
mib() { echo "$1 / 1024" | bc -l; }
over_bare() { echo "($1 - $bare_kib) / 1024" | bc -l; }
printf '%-44s %10s %10s %12s\n' "median of $runs runs" "ms" "peak MiB" "over bare"
printf '%-44s %10s %10.1f\n' "bare Qt window shown" "$bare_ms" "$(mib "$bare_kib")"
printf '%-44s %10s %10.1f %+12.1f\n' "editor window shown" "$editor_ms" "$(mib "$editor_kib")" "$(over_bare "$editor_kib")"
printf '%-44s %10s %10.1f %+12.1f\n' "32767 notes given, as a double-click opens" "$given_ms" "$(mib "$given_kib")" "$(over_bare "$given_kib")"
printf '%-44s %10s %10.1f %+12.1f\n' "32767 notes opened through the file dialog" "$open_ms" "$(mib "$open_kib")" "$(over_bare "$open_kib")"
printf '%-44s %10s %10.1f\n' "resident after 1st open and close" "" "$(mib "$first_kib")"
printf '%-44s %10s %10.1f\n' "resident after 10th open and close" "" "$(mib "$tenth_kib")"
printf 'start-up ratio %.2f (goal <= 1.3); ten opens and closes: %+.1f MiB after the first (goal within 2)\n' \
  "$(echo "$editor_ms / $bare_ms" | bc -l)" "$(echo "($tenth_kib - $first_kib) / 1024" | bc -l)"
echo "memory goal: the score open within 10 MiB of the bare window"
