#!/bin/sh
# Builds Ormix and starts it. Installs first the Debian packages that building
# and running need, when they are missing (apt-get: as root, or through sudo).
set -e
cd "$(dirname "$0")/.."
echo "ormix: checking the Debian packages for building and running"
sh tools/install-deps.sh
echo "ormix: building the program in build/; the first start compiles everything"
echo "       and takes long (half an hour on two busy cores), later starts only what changed"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target ormix
echo "ormix: starting build/ormix"
exec ./build/ormix "$@"
