#!/usr/bin/env bash
# Installs the build as the package does (prefix /usr, into a scratch
# folder) and checks what a desktop reads from it: every file where it is
# looked for, the menu entry and the software centre's metadata by their
# validators, the MusicXML types by a MIME database made with them, alone
# and beside another notation program's, the manual pages, and the
# installed program itself.
#   desktop_files_test.sh BUILD_FOLDER SCREENSHOT_TOOL
set -euo pipefail
build=$1
screenshot=$2
id=cz.melira.Melira
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

failures=0
fail() { echo "desktop_files: $*" >&2; failures=$((failures + 1)); }
for tool in desktop-file-validate update-desktop-database appstreamcli update-mime-database gio groff; do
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

# The menu entry claims the MusicXML types and no text: a program that
# claims text/plain becomes the default for every .txt, .c, .csv and .md.
claimed=$(sed -n 's/^MimeType=//p' "$usr/share/applications/$id.desktop")
[ "$claimed" = "application/vnd.recordare.musicxml+xml;application/vnd.recordare.musicxml;" ] ||
  fail "the menu entry claims $claimed"

# A desktop's data folder with Debian's MIME database and, as asked,
# Melira's types and menu entry and another notation program's (MuseScore
# 3's, in tests/peer_program/), with the databases the packages' triggers
# make from them; update-mime-database warns of rules it cannot reconcile.
#   desktop FOLDER with-melira|without-melira with-peer|without-peer
here=$(cd "$(dirname "$0")" && pwd)
desktop() {
  local data=$1 out
  mkdir -p "$data/mime/packages" "$data/applications"
  cp /usr/share/mime/packages/freedesktop.org.xml "$data/mime/packages/"
  if [ "$2" = with-melira ]; then
    cp "$usr/share/mime/packages/melira.xml" "$data/mime/packages/"
    cp "$usr/share/applications/$id.desktop" "$data/applications/"
  fi
  if [ "$3" = with-peer ]; then
    cp "$here/peer_program/musescore3.xml" "$data/mime/packages/"
    cp "$here/peer_program/mscore3.desktop" "$data/applications/"
  fi
  out=$(XDG_DATA_DIRS=$data update-mime-database "$data/mime" 2>&1) || fail "update-mime-database failed: $out"
  [ -z "$out" ] || fail "update-mime-database ($2, $3): $out"
  update-desktop-database "$data/applications"
}
# offers FOLDER: what that desktop offers for the sample files
# (packaging/open_with.sh); GIO offers an entry only when its program is on
# the PATH.
offers() {
  PATH=$usr/bin:$PATH XDG_DATA_DIRS=$1 XDG_DATA_HOME=$1 XDG_CONFIG_HOME=$1/config \
    bash "$here/../packaging/open_with.sh"
}

# With Debian's database alone the MusicXML types are told apart by name or
# content and open in Melira; text stays text/plain, not Melira's.
desktop "$root/alone" with-melira without-peer
alone=$(offers "$root/alone")
while read -r name type apps; do
  got=$(awk -v n="$name" '$1 == n { $1 = ""; sub(/^ /, ""); print }' <<<"$alone")
  [ "$got" = "$type${apps:+ $apps}" ] || fail "$name gives '$got', not '$type${apps:+ $apps}'"
done <<EOF
song.musicxml application/vnd.recordare.musicxml+xml $id.desktop
song-without-suffix application/vnd.recordare.musicxml+xml $id.desktop
song.mxl application/vnd.recordare.musicxml $id.desktop
song.txt text/plain
other-without-suffix application/xml
EOF

# Beside another notation program Melira takes nothing away: every entry
# offered for a file before is offered after, and both open MusicXML.
desktop "$root/before" without-melira with-peer
desktop "$root/after" with-melira with-peer
out=$(bash "$here/../packaging/open_with.sh" keeps "$(offers "$root/before")" "$(offers "$root/after")" \
      $id.desktop mscore3.desktop) || fail "beside MuseScore 3: $out"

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
out=$("$screenshot" "$usr/share/melira" "$root/score.txt" "$root/window.png" 2>&1) ||
  fail "the window misses pictures in /usr/share/melira: $out"

if [ "$failures" -ne 0 ]; then
  echo "desktop_files: $failures failed" >&2
  exit 1
fi
echo "desktop_files: all passed"
