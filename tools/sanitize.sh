#!/bin/sh
# Builds the whole suite with -fsanitize=address,undefined (clang) and runs
# every test. Any sanitizer report, a leak of ours included, stops the test
# that made it, so the step fails.
set -e
cd "$(dirname "$0")/.."
sh tools/checked-build.sh
root=$(pwd)
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
cd build-checked
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
