#!/usr/bin/env bash
# Drives the real editor in a real X server, as a user would: opens a score
# through the file dialog, turns a note into a rest, transposes and saves as
# a new file; then starts a new score, types a melody with the keyboard,
# undoes and redoes a step, saves it with Ctrl+S, plays it, opens a second
# window as the file manager would, and ends. Checks the saved
# bytes and the captions, and keeps screenshots of the window.
#   window_e2e.sh EDITOR ARTIFACT_FOLDER
set -euo pipefail
editor=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'kill "${editor_pid:-0}" "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "window_e2e: $*" >&2; exit 1; }
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

# A display of our own, whichever number is free.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
[ "$DISPLAY" != ":" ] || fail "Xvfb did not start"

printf '4/4\r\nC 1\r\nD 1\r\nE 2\r\n' > "$work/in.txt"
"$editor" >"$work/editor.log" 2>&1 &
editor_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Melira$' | head -n1) || true
[ -n "$window" ] || fail "no window appeared; the editor said: $(cat "$work/editor.log")"

# The staff lies under the menu bar, 118 pixels high; only a click's x
# counts, so any y between the bar's bottom and the staff's is good.
staff_y=70

# Waiting for what the window shows, not for a fixed time: a slow machine or
# a sanitizer build takes longer to open a dialog.
wait_until() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  fail "timed out waiting for: $*"
}
others() { xdotool search --onlyvisible --pid "$editor_pid" 2>/dev/null | grep -vx "$window" || true; }
names_of_others() { local w; for w in $(others); do xdotool getwindowname "$w"; done; }
# Qt names its popup menus after the program, in lower case; xdotool's own
# name search ignores case, so grep compares the names.
menu_open() { names_of_others | grep -qx melira; }
menu_closed() { ! menu_open; }
dialog_open() { names_of_others | grep -qvx melira; }
nothing_open() { [ -z "$(others)" ]; }

# Opens "Soubor" and chooses its item number $1 (0 for the first).
soubor() {
  xdotool mousemove --window "$window" 20 8 click 1
  wait_until menu_open
  xdotool key --repeat $(($1 + 1)) Down
  xdotool key Return
  wait_until menu_closed
}
# Opens "Editace" (right of "Soubor") and chooses its item number $1.
editace() {
  xdotool mousemove --window "$window" 20 8 click 1
  wait_until menu_open
  xdotool key Right
  [ "$1" -gt 0 ] && xdotool key --repeat "$1" Down
  xdotool key Return
  wait_until menu_closed
}
# Answers the dialog that the last command opened.
answer() {
  wait_until dialog_open
  sleep 0.3
  xdotool type --delay 30 "$1"
  xdotool key Return
  wait_until nothing_open
}

caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }

soubor 0                       # Otevřít
answer "$work/in.txt"
# The caption changes once the score is read and drawn, after the dialog.
wait_until caption_is "Melira - $work/in.txt"

editace 1                      # Smaž notu
# The second note's picture stands at x = 1400 twips, 93 pixels.
xdotool mousemove --window "$window" 95 "$staff_y" click 1

editace 0                      # Transpozice
answer "2"

import -window root "$artifacts/window_e2e.png" 2>/dev/null || true

soubor 2                       # Uložit jako....
answer "$work/out.txt"
saved() { [ -f "$work/out.txt" ]; }
wait_until saved
expected=$(printf '4/4\r\nD 1\r\npomlka 1\r\nFis 2\r\n' | od -c)
actual=$(od -c < "$work/out.txt")
[ "$actual" = "$expected" ] || fail "saved bytes differ:
$actual"
# The saved file is now the score's own.
wait_until caption_is "Melira - $work/out.txt"
cmp -s "$work/in.txt" <(printf '4/4\r\nC 1\r\nD 1\r\nE 2\r\n') || fail "the opened file was changed"

soubor 4                       # Nový
wait_until dialog_open
sleep 0.3
xdotool key Return             # 4/4, offered first
wait_until nothing_open
wait_until caption_is "Melira - Bez názvu"

# C D E, E made a half, G made a dotted half, a rest made a quarter, A
# moved an octave up, h typed and deleted, the delete undone and redone.
# Xvfb has no window manager to give the focus back once the dialog is gone.
xdotool windowfocus --sync "$window"
xdotool key Escape
for key in c d e 5 g period 0 4 a ctrl+Up h Delete ctrl+z ctrl+y; do
  xdotool key --delay 40 "$key"
done
import -window root "$artifacts/window_e2e_typed.png" 2>/dev/null || true
# The page view at a larger size, and back.
xdotool key --delay 40 ctrl+plus ctrl+2
sleep 0.5
import -window root "$artifacts/window_e2e_page.png" 2>/dev/null || true
xdotool key --delay 40 ctrl+1 ctrl+0
xdotool key ctrl+s
answer "$work/melody.txt"
wait_until caption_is "Melira - $work/melody.txt"
expected=$(printf '4/4\r\nC 1\r\nD 1\r\nE 2\r\nG 3\r\npomlka 1\r\na 1\r\n' | od -c)
actual=$(od -c < "$work/melody.txt")
[ "$actual" = "$expected" ] || fail "the typed melody was saved as:
$actual"

# Space plays the melody. Without a sound card (as on CI) the editor says
# so in a box, once: the second Space tells it only in the status bar.
# With one, the second Space stops it. Either way nothing else changes.
xdotool key space
sleep 1
if dialog_open; then
  xdotool key Return
  wait_until nothing_open
  xdotool windowfocus --sync "$window"
  xdotool key space
  sleep 0.5
  nothing_open || fail "the missing sound device was told a second time"
else
  xdotool key space
fi
wait_until caption_is "Melira - $work/melody.txt"

# A score opened from the file manager while the editor runs comes up in a
# window of its own (a program of its own); its unsaved change is asked
# about there, and the first window is left as it was.
"$editor" "$work/in.txt" >"$work/second.log" 2>&1 &
second_pid=$!
second=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$second_pid" --name '^Melira - ' | head -n1) || true
[ -n "$second" ] || fail "the second window did not appear: $(cat "$work/second.log")"
[ "$(xdotool getwindowname "$second")" = "Melira - $work/in.txt" ] || fail "the second window shows $(xdotool getwindowname "$second")"
xdotool windowfocus --sync "$second"
xdotool key c ctrl+q
second_asks() { xdotool search --all --onlyvisible --pid "$second_pid" --name '.' | grep -qvx "$second"; }
wait_until second_asks
nothing_open || fail "the first window was asked about the second one's changes"
xdotool key Tab Return          # Neukládat
for _ in $(seq 300); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second_pid" 2>/dev/null && fail "the second window did not end"
cmp -s "$work/in.txt" <(printf '4/4\r\nC 1\r\nD 1\r\nE 2\r\n') || fail "the discarded change was saved"
caption_is "Melira - $work/melody.txt" || fail "the first window changed"
xdotool windowfocus --sync "$window"

soubor 3                       # Konec
for _ in $(seq 300); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$editor_pid" 2>/dev/null && fail "Konec did not end the editor"
echo "window_e2e: 1 passed, 0 failed"
