#!/usr/bin/env bash
# Installs Melira's .deb as a user would, on a fresh Debian 12 system: a
# minimal root made by debootstrap from this machine's Debian mirror, with
# the Czech locale, the desktop's MIME and menu databases, and another
# notation program's MIME types and menu entry (MuseScore 3's). There apt
# installs the package with what it depends on, the program shows its
# version and, in the Czech locale, writes a PDF that reads without a fault,
# an SVG, MusicXML and a WAV (the last through the FluidSynth it loads at
# run time); the other program is still offered for every file it was
# before, MusicXML too; and then purging Melira with everything it brought
# in must leave no file behind. Before all that, the program in the package
# must be built hardened, as Debian builds its own.
#   bash packaging/install_test.sh      (or: bash build.sh package-test)
# The fresh root is kept as a tarball, and the packages apt fetched, in
# build/install-test/, so a second run neither bootstraps nor downloads.
# Where this machine cannot make such a root (not root, no debootstrap,
# no mirror reachable, no mounts allowed) the test says why and is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "package-test: $*"; }
skip() {
  say "SKIPPED: $*"
  exit 0
}

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    say "FAILED: $what" >&2
  fi
}

bash build.sh package
deb=$(ls -t build-deb/melira_*.deb | head -n1)
version=$(dpkg-deb -f "$deb" Version)
say "testing $deb"

# The program as packaged: a position-independent executable whose
# relocations are read-only and bound at start (relro, bindnow), with the
# stack protector and the C library's checked calls (fortify) linked in.
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
program=$unpacked/usr/bin/melira
hardened() {
  local dynamic symbols
  dynamic=$(readelf -d "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  readelf -h "$program" | grep -q 'Type: *DYN' || { say "not position-independent" >&2; return 1; }
  readelf -lW "$program" | grep -q GNU_RELRO || { say "no read-only relocations" >&2; return 1; }
  grep -qE 'BIND_NOW|Flags:.* NOW' <<<"$dynamic" || { say "relocations not bound at start" >&2; return 1; }
  grep -q __stack_chk_fail <<<"$symbols" || { say "no stack protector" >&2; return 1; }
  grep -qE '__[a-z]+_chk' <<<"$symbols" || { say "no fortified calls" >&2; return 1; }
}
check "the packaged program is not hardened" hardened
rm -rf "$unpacked"
[ "$failed" -eq 0 ] || { echo "package-test: $passed passed, $failed failed"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "making a Debian root with debootstrap and chroot needs root"
# debootstrap makes the root; poppler reads the PDF made in it.
for tool in debootstrap:debootstrap pdftoppm:poppler-utils; do
  command -v "${tool%%:*}" >/dev/null && continue
  { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${tool#*:}"; } \
    >/dev/null 2>&1 || skip "${tool#*:} is not installed and could not be installed"
done

# The machine's Debian archive: the first of its apt sources that serves
# bookworm, in either format of sources file.
debian_mirror() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$file" ] || continue
    awk '$1 == "deb" { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $i ~ /:\/\//) { if ($(i + 1) == "bookworm") { print $i; exit } break } }' \
      "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -r "$file" ] || continue
    # Stanzas are parted by blank lines; each names its URIs and Suites.
    awk 'BEGIN { RS = ""; FS = "\n" }
         { uri = ""; suites = ""
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^URIs:/) { uri = $i; sub(/^URIs:[ \t]*/, "", uri); sub(/[ \t].*/, "", uri) }
             if ($i ~ /^Suites:/) suites = " " substr($i, 8) " "
           }
           if (uri != "" && suites ~ /[ \t]bookworm[ \t]/) { print uri; exit } }' "$file"
  done
}
mirror=$(debian_mirror | head -n1)
mirror=${mirror%/}
[ -n "$mirror" ] || skip "no apt source of this machine serves Debian bookworm"
probe=$(mktemp)
if ! timeout 60 /usr/lib/apt/apt-helper download-file "$mirror/dists/bookworm/InRelease" "$probe" >/dev/null 2>&1; then
  rm -f "$probe"
  skip "the Debian mirror $mirror cannot be reached"
fi
rm -f "$probe"

cache=$PWD/build/install-test
mkdir -p "$cache/archives/partial"
tarball=$cache/bookworm-minbase-systemd-desktop-cs.tar
# A month-old root is made afresh; apt brings the rest up to date anyway.
find "$cache" -maxdepth 1 -name "$(basename "$tarball")" -mtime +30 -delete

root=$(mktemp -d "$cache/root.XXXXXX")
mounted=()
# Unmounts what was mounted in the root, innermost first, and removes the
# root only once nothing is mounted in it any more.
cleanup() {
  unmount_all
  if grep -q " $root" /proc/self/mounts; then
    say "something is still mounted in $root; it is left as it is" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

started=$SECONDS
# mount_in TARGET MOUNT-ARGUMENTS...
mount_in() {
  local target=$root/$1
  shift
  mount "$@" "$target" || skip "this machine does not let $target be mounted"
  mounted+=("$target")
}
mount_all() {
  mount_in proc -t proc proc
  mount_in sys -t sysfs sysfs
  mount_in dev --bind /dev
  mount_in dev/pts --bind /dev/pts
  mount_in var/cache/apt/archives --bind "$cache/archives"
}
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  mounted=()
}
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
# As a Czech user: LC_ALL=cs_CZ.UTF-8.
in_czech_root() { in_root env LC_ALL=cs_CZ.UTF-8 "$@"; }
log=$cache/apt.log

if [ ! -s "$tarball" ]; then
  say "bootstrapping Debian 12 from $mirror"
  # The locales, and the databases a desktop reads of its MIME types and
  # menu entries, with GIO to ask them.
  if ! timeout 1800 debootstrap --variant=minbase \
      --include=locales,shared-mime-info,desktop-file-utils,libglib2.0-bin bookworm "$root" "$mirror" \
      >"$cache/debootstrap.log" 2>&1; then
    tail -n 20 "$cache/debootstrap.log" >&2
    say "FAILED: debootstrap could not make a root (see $cache/debootstrap.log)" >&2
    exit 1
  fi
  printf 'deb %s bookworm main\ndeb %s bookworm-updates main\n' "$mirror" "$mirror" \
    >"$root/etc/apt/sources.list"
  # No service starts inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  # systemd, and what it recommends, as every Debian 12 system has them
  # (minbase leaves them out): purged again they would leave their machine
  # id and folders, which are not Melira's to clean.
  mount_all
  if ! { in_root apt-get update && in_root timeout 1800 apt-get install -y systemd-sysv; } >"$log" 2>&1; then
    tail -n 20 "$log" >&2
    say "FAILED: systemd could not be installed in the root (see $log)" >&2
    exit 1
  fi
  sed -i -E 's/^# *(cs_CZ\.UTF-8 UTF-8)/\1/' "$root/etc/locale.gen"
  if ! in_root locale-gen >>"$log" 2>&1; then
    tail -n 20 "$log" >&2
    say "FAILED: the Czech locale could not be generated in the root (see $log)" >&2
    exit 1
  fi
  unmount_all
  tar -C "$root" -cf "$tarball.partial" . && mv "$tarball.partial" "$tarball"
else
  tar -C "$root" -xf "$tarball"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_all

# The files of the system, leaving out apt's and dpkg's own records, caches
# and logs, and what lives only while it runs.
files_of_root() {
  (cd "$root" && find . \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
      -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/cache -o -path ./var/log \) -prune \
      -o -print | LC_ALL=C sort)
}

in_root apt-get update >"$log" 2>&1 || { tail -n 20 "$log" >&2; say "FAILED: apt-get update" >&2; exit 1; }

# Another notation program's MIME types and menu entry, as its package
# leaves them; what the desktop offers for MusicXML and the other samples
# with them (packaging/open_with.sh), before Melira comes.
cp tests/peer_program/musescore3.xml "$root/usr/share/mime/packages/"
cp tests/peer_program/mscore3.desktop "$root/usr/share/applications/"
cp packaging/open_with.sh "$root/usr/local/bin/open_with"
in_root update-mime-database /usr/share/mime >>"$log" 2>&1
in_root update-desktop-database /usr/share/applications >>"$log" 2>&1
offered_before=$(in_root bash /usr/local/bin/open_with)
files_of_root >"$cache/files-before"

has_czech_locale() { in_root locale -a | grep -qixE 'cs_CZ[.]utf-?8'; }
check "the root has no Czech locale" has_czech_locale

cp "$deb" "$root/tmp/"
installed() { in_root timeout 1800 apt-get install -y "/tmp/$(basename "$deb")" >>"$log" 2>&1; }
check "apt-get install of $(basename "$deb") (see $log)" installed

shows_version() { [ "$(in_root melira --version 2>&1)" = "melira $version" ]; }
check "melira --version does not say 'melira $version'" shows_version

printf '4/4\r\nC 1,5\r\nD 0,5\r\nE 2\r\npomlka 1\r\nG 3\r\n' >"$root/tmp/score.txt"
writes() {
  local file=$1 magic=$2
  in_czech_root melira --export "/tmp/$file" /tmp/score.txt && [ "$(head -c ${#magic} "$root/tmp/$file")" = "$magic" ]
}
check "melira --export /tmp/x.pdf writes no PDF" writes x.pdf %PDF
check "melira --export /tmp/x.svg writes no SVG" writes x.svg '<?xml'
check "melira --export /tmp/x.musicxml writes no MusicXML" writes x.musicxml '<?xml'
# The sound comes from libfluidsynth.so.3 and a SoundFont, neither linked.
check "melira --export /tmp/x.wav writes no WAV" writes x.wav RIFF
# Numbers written with the locale's decimal comma break the page's drawing.
pdf_reads() {
  local out
  out=$(pdftoppm -r 30 -png "$root/tmp/x.pdf" "$root/tmp/x-page" 2>&1) && [ -z "$out" ] ||
    { say "poppler: $(head -n 3 <<<"$out")" >&2; return 1; }
}
check "the PDF written in the Czech locale does not read without a fault" pdf_reads

# dpkg's triggers put the MusicXML types into the MIME database, and the
# other program keeps what it was offered.
knows_musicxml() { [ -s "$root/usr/share/mime/application/vnd.recordare.musicxml+xml.xml" ]; }
check "the MIME database does not know MusicXML" knows_musicxml
beside_peer() {
  local out
  out=$(bash packaging/open_with.sh keeps "$offered_before" "$(in_root bash /usr/local/bin/open_with)" \
        cz.melira.Melira.desktop mscore3.desktop) || { say "$out" >&2; return 1; }
}
check "beside MuseScore 3's types, MusicXML is not offered to both" beside_peer

purged() {
  in_root apt-get purge -y melira >>"$log" 2>&1 && in_root apt-get autoremove --purge -y >>"$log" 2>&1
}
check "purging melira and what it brought (see $log)" purged

files_of_root >"$cache/files-after"
leaves_nothing() {
  local left gone
  left=$(LC_ALL=C comm -13 "$cache/files-before" "$cache/files-after")
  gone=$(LC_ALL=C comm -23 "$cache/files-before" "$cache/files-after")
  [ -z "$left" ] || { say "left after purging:" >&2; sed 's/^\./  /' <<<"$left" | head -n 40 >&2; }
  [ -z "$gone" ] || { say "gone after purging:" >&2; sed 's/^\./  /' <<<"$gone" | head -n 40 >&2; }
  [ -z "$left$gone" ]
}
check "the system after purging is not the one before" leaves_nothing

say "$((SECONDS - started)) s in the Debian root"
echo "package-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
