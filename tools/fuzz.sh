#!/bin/sh
# Runs every fuzz target (or those named after the seconds) over its seed
# corpus in fuzz/corpus/ and then for SECONDS more (default 20); fails when a
# target finds a crash or a broken property. New inputs go to a scratch
# corpus, so fuzz/corpus/ stays as it is; a finding is kept as
# build-checked/fuzz/crash-* for replaying (build-checked/fuzz/fuzz_NAME FILE).
#   sh tools/fuzz.sh            # CI: 20 s per target
#   sh tools/fuzz.sh 3600 archive   # a longer run of one target
set -e
cd "$(dirname "$0")/.."
seconds=${1:-20}
[ $# -gt 0 ] && shift
targets="$*"
[ -n "$targets" ] || targets=$(cd fuzz/corpus && ls)
fuzzers=""
for t in $targets; do fuzzers="$fuzzers fuzz_$t"; done
sh tools/checked-build.sh $fuzzers
root=$(pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for t in $targets; do
  mkdir -p "$scratch/$t"
  if (cd build-checked/fuzz && ./fuzz_$t -max_total_time="$seconds" -print_final_stats=1 \
        "$scratch/$t" "$root/fuzz/corpus/$t" >"$scratch/$t.log" 2>&1); then
    echo "fuzz_$t: $(grep -E '^stat::number_of_executed_units' "$scratch/$t.log" | awk '{print $2}') runs, nothing found"
  else
    echo "fuzz_$t: FAILED"
    tail -40 "$scratch/$t.log"
    status=1
  fi
done
exit $status
