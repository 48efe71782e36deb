#!/bin/sh
# Installs the Debian packages Ormix needs to build, run and test, if missing.
set -e
packages="cmake g++ clang libclang-rt-dev make qt6-base-dev qt6-svg-dev libfontconfig-dev qt6-translations-l10n libgl-dev fonts-liberation fonts-dejavu-core libbenchmark-dev poppler-utils dpkg-dev desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl man-db appstream xfsprogs btrfs-progs"
# A real printer queue for the printing test (the test starts its own cupsd);
# without their recommendations, which bring a service manager and network
# printer discovery the test does not use.
lean_packages="cups printer-driver-cups-pdf"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
lean_missing=""
for p in $lean_packages; do
  dpkg -s "$p" >/dev/null 2>&1 || lean_missing="$lean_missing $p"
done
[ -z "$missing$lean_missing" ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
[ -z "$missing" ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
[ -z "$lean_missing" ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $lean_missing
