#!/bin/sh
# Installs the Debian packages Ormix needs to build, run and test, if missing.
set -e
packages="cmake g++ clang libclang-rt-dev make qt6-base-dev qt6-svg-dev libfontconfig-dev qt6-translations-l10n libgl-dev fonts-liberation fonts-dejavu-core libbenchmark-dev poppler-utils dpkg-dev desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl man-db appstream xfsprogs btrfs-progs"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
