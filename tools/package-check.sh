#!/bin/sh
# Makes the Debian package from the tested build, installs it the way a clinic
# would, checks the installed commands, manual page, desktop entry and archive
# file type, then removes it and checks that none of its files is left.
set -e
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
fail() { echo "package check: $*" >&2; exit 1; }
same() { [ "$2" = "$3" ] || fail "$1 gives '$2', not '$3'"; }

(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/ormix_*_*.deb)
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "./$deb" >/dev/null
files=$(dpkg -L ormix | while read -r f; do [ -d "$f" ] || echo "$f"; done)

/usr/bin/ormix --version
/usr/bin/ormix-score --version
/usr/bin/ormix-score tests/fixtures/package/biro.or3 | grep -q '^tests/fixtures/package/biro.or3,biro,' \
  || fail "ormix-score does not score tests/fixtures/package/biro.or3"
same "man -w ormix-score" "$(man -w ormix-score)" /usr/share/man/man1/ormix-score.1.gz
desktop-file-validate /usr/share/applications/ormix.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/hu.tesmar.ormix.metainfo.xml >/dev/null \
  || fail "appstreamcli validate"
$SUDO update-mime-database /usr/share/mime
for f in tests/fixtures/package/biro.or3 tests/fixtures/package/BIRO.OR9; do
  same "xdg-mime query filetype $f" "$(xdg-mime query filetype "$f")" application/x-ormix-archive
done
same "xdg-mime query default" "$(xdg-mime query default application/x-ormix-archive)" ormix.desktop

DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq ormix >/dev/null
for f in $files; do
  [ ! -e "$f" ] || fail "left behind after removal: $f"
done
echo "package check: $(basename "$deb") installs, works and is removed cleanly"
