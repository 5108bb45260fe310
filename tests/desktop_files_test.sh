#!/usr/bin/env bash
# Installs the build as the package does (prefix /usr, into a scratch
# folder) and checks what a desktop reads from it: every file where it is
# looked for, the menu entry and the software centre's metadata by their
# validators, the MusicXML types by a MIME database made with them, the
# manual pages, and the installed program itself.
#   desktop_files_test.sh BUILD_FOLDER SCREENSHOT_TOOL
set -euo pipefail
build=$1
screenshot=$2
id=cz.melira.Melira
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

failures=0
fail() { echo "desktop_files: $*" >&2; failures=$((failures + 1)); }
for tool in desktop-file-validate appstreamcli update-mime-database gio groff; do
  command -v "$tool" >/dev/null || { echo "desktop_files: $tool is not installed" >&2; exit 1; }
done

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

# Where Debian's desktops, man and the program itself look.
expected=(bin/melira share/applications/$id.desktop share/metainfo/$id.metainfo.xml
          share/icons/hicolor/scalable/apps/$id.svg share/mime/packages/melira.xml
          share/man/man1/melira.1.gz share/man/cs/man1/melira.1.gz share/melira/screenshot.png
          share/doc/melira/copyright share/doc/melira/changelog.gz)
for size in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
for file in "${expected[@]}"; do [ -s "$usr/$file" ] || fail "nothing installed at /usr/$file"; done
[ -x "$usr/bin/melira" ] || fail "/usr/bin/melira is not executable"

# The validators: errors fail, and so do warnings; hints are only shown.
if ! out=$(desktop-file-validate "$usr/share/applications/$id.desktop" 2>&1) ||
   grep -qE '(error|warning):' <<<"$out"; then
  fail "desktop-file-validate: $out"
fi
# validate-tree checks the metainfo and that its launchable is the desktop
# entry installed beside it.
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $out"

# The MusicXML types as a desktop with the shipped rules and Debian's own
# database tells them apart; text stays text/plain.
mime=$root/mime-data
mkdir -p "$mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$usr/share/mime/packages/melira.xml" "$mime/mime/packages/"
XDG_DATA_DIRS=$mime XDG_DATA_HOME=$mime update-mime-database "$mime/mime" >/dev/null 2>&1
samples=$root/samples
mkdir -p "$samples"
partwise='<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 4.0 Partwise//EN" "http://www.musicxml.org/dtds/partwise.dtd">
<score-partwise version="4.0"><part-list/></score-partwise>'
printf '%s\n' "$partwise" >"$samples/song.musicxml"
printf '%s\n' "$partwise" >"$samples/song-without-suffix"
printf 'PK\003\004 compressed' >"$samples/song.mxl"
printf '4/4\r\nC 1\r\n' >"$samples/song.txt"
printf '<?xml version="1.0"?>\n<catalog/>\n' >"$samples/other-without-suffix"
while read -r name type; do
  got=$(XDG_DATA_DIRS=$mime XDG_DATA_HOME=$mime gio info -a standard::content-type "$samples/$name" |
        sed -n 's/^ *standard::content-type: //p')
  [ "$got" = "$type" ] || fail "$name is $got, not $type"
done <<'EOF'
song.musicxml application/vnd.recordare.musicxml+xml
song-without-suffix application/vnd.recordare.musicxml+xml
song.mxl application/vnd.recordare.musicxml
song.txt text/plain
other-without-suffix application/xml
EOF

# The manual pages: gzip streams of pages groff formats without a warning.
for page in man/man1/melira.1.gz man/cs/man1/melira.1.gz; do
  if ! out=$(gzip -dc "$usr/share/$page" | groff -k -man -Tutf8 -ww -z 2>&1) || [ -n "$out" ]; then
    fail "$page: $out"
  fi
done

# The installed program: its version is the release the metainfo names, it
# writes a PDF, and its window finds every picture where it looks for them
# (the screenshot tool fails when the window misses one).
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$usr/share/metainfo/$id.metainfo.xml" | head -n1)
version=$("$usr/bin/melira" --version 2>&1) || fail "melira --version failed: $version"
[ "$version" = "melira $release" ] || fail "melira --version says '$version', the metainfo's release is $release"
printf '4/4\r\nC 1\r\nD 1\r\nE 2\r\n' >"$root/score.txt"
"$usr/bin/melira" --export "$root/score.pdf" "$root/score.txt" || fail "the installed melira wrote no PDF"
[ "$(head -c 4 "$root/score.pdf" 2>/dev/null)" = "%PDF" ] || fail "the installed melira's PDF is not one"
out=$("$screenshot" "$usr/share/melira" "$samples/song.txt" "$root/window.png" 2>&1) ||
  fail "the window misses pictures in /usr/share/melira: $out"

if [ "$failures" -ne 0 ]; then
  echo "desktop_files: $failures failed" >&2
  exit 1
fi
echo "desktop_files: all passed"
