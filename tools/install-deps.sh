#!/bin/sh
# Installs the Debian packages Ormix needs, those that are missing, with
# apt-get (as root, or through sudo, which asks for a password):
#   sh tools/install-deps.sh        what building and running the program need
#   sh tools/install-deps.sh test   that, and what the tests, the sanitizer and
#                                   fuzz runs, the benchmarks and the package
#                                   check need
set -e
run="cmake g++ make qt6-base-dev qt6-svg-dev libfontconfig-dev qt6-translations-l10n libgl-dev fonts-liberation fonts-dejavu-core"
test="clang libclang-rt-dev libbenchmark-dev poppler-utils python3 dpkg-dev desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl man-db appstream xfsprogs btrfs-progs"
# A real printer queue for the printing test (the test starts its own cupsd);
# without their recommendations, which bring a service manager and network
# printer discovery the test does not use.
lean=""
case "${1:-run}" in
  run) packages=$run ;;
  test) packages="$run $test"; lean="cups printer-driver-cups-pdf" ;;
  *) echo "usage: sh tools/install-deps.sh [test]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
lean_missing=""
for p in $lean; do
  dpkg -s "$p" >/dev/null 2>&1 || lean_missing="$lean_missing $p"
done
[ -z "$missing$lean_missing" ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
echo "Installing the Debian packages$missing$lean_missing (apt-get${SUDO:+ through sudo})"
$SUDO apt-get update -qq
[ -z "$missing" ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
[ -z "$lean_missing" ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $lean_missing
