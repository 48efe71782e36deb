#!/bin/sh
# Configures build-checked/: everything compiled by clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzzers' coverage; used by sanitize.sh
# and fuzz.sh. Builds the targets given (all when none).
set -e
cd "$(dirname "$0")/.."
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
# -O1 and line tables only: the checks need no more, and CI builds it in full.
CC=clang CXX=clang++ cmake -S . -B build-checked -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DORMIX_FUZZ=ON $launcher >/dev/null
targets=""
for t; do targets="$targets --target $t"; done
cmake --build build-checked -j"$(nproc)" $targets
