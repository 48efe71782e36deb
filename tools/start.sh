#!/bin/sh
# Builds Ormix and starts it (installs the Debian packages first if needed).
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target ormix
exec ./build/ormix "$@"
