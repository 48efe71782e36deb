#!/bin/sh
# Builds Ormix and runs every test. Installs first the Debian packages that
# building, running and testing need, when they are missing (apt-get: as root,
# or through sudo).
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
