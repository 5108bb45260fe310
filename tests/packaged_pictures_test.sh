#!/usr/bin/env bash
# The pictures the package carries: the icon rendered at each hicolor size
# is of that size and shows the tile (clear corners, an opaque middle, the
# staff and the note in colours of their own); the screenshot tool's picture
# of the window is the window's size and shows the song, and the tool fails,
# writing nothing, where the window could not show the score.
#   packaged_pictures_test.sh HICOLOR_FOLDER SCREENSHOT_TOOL SOURCE_FOLDER
set -euo pipefail
hicolor=$1
screenshot=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "packaged_pictures: $*" >&2; failures=$((failures + 1)); }
command -v convert >/dev/null || { echo "packaged_pictures: ImageMagick is not installed" >&2; exit 1; }

# describe PNG: width, height, alpha of the top left corner and of the
# middle, the number of colours, and the spread of the grey levels (0 for a
# picture of one colour).
describe() {
  convert "$1" -format '%w %h %[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a] %k %[fx:standard_deviation]\n' info:
}

for size in 16 24 32 48 64 128 256; do
  png=$hicolor/${size}x$size/apps/cz.melira.Melira.png
  [ -s "$png" ] || { fail "no icon at $png"; continue; }
  read -r width height corner middle colours spread < <(describe "$png")
  [ "$width x $height" = "$size x $size" ] || fail "the ${size}px icon is $width x $height"
  [ "$corner" = 0 ] || fail "the ${size}px icon's corner is not clear (alpha $corner)"
  [ "$middle" = 1 ] || fail "the ${size}px icon's middle is not opaque (alpha $middle)"
  [ "$colours" -ge 8 ] || fail "the ${size}px icon has only $colours colours"
done

"$screenshot" "$source" "$source/examples/skakal_pes.txt" "$work/window.png" >/dev/null 2>&1 ||
  fail "the screenshot tool failed on examples/skakal_pes.txt"
if [ -s "$work/window.png" ]; then
  read -r width height _ _ colours spread < <(describe "$work/window.png")
  [ "$width x $height" = "960 x 540" ] || fail "the screenshot is $width x $height"
  [ "$colours" -ge 16 ] || fail "the screenshot has only $colours colours"
  awk -v s="$spread" 'BEGIN { exit !(s > 0.1) }' || fail "the screenshot is nearly blank (spread $spread)"
  # Between the menu bar and the status bar, the staff and the notes of
  # the whole song are drawn in black: a page with a title and one note has
  # a fifth as many black pixels.
  ink=$(convert "$work/window.png" -crop 960x460+0+30 +repage -colorspace gray -threshold 30% -negate \
        -format '%[fx:mean]' info:)
  awk -v ink="$ink" 'BEGIN { exit !(ink > 0.003) }' || fail "the screenshot shows no melody (ink $ink)"
fi

# Where the window cannot show the score, there is no picture of it.
printf '4/4\r\nC 1\r\n' >"$work/score.txt"
while read -r why folder score; do
  rm -f "$work/failed.png"
  if "$screenshot" "$folder" "$score" "$work/failed.png" >/dev/null 2>&1 || [ -e "$work/failed.png" ]; then
    fail "the screenshot tool made a picture with $why"
  fi
done <<EOF
no-score $source $work/missing.txt
no-pictures $work $work/score.txt
EOF

if [ "$failures" -ne 0 ]; then
  echo "packaged_pictures: $failures failed" >&2
  exit 1
fi
echo "packaged_pictures: all passed"
