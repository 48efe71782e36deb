#!/bin/sh
# The layer check on small made-up trees: each fault alone makes it fail and
# name the files; the same tree without the fault passes.
check=$1
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failed=0

# A tree of one header and source per folder, pointing one way.
tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/tools" "$work/tree/src"
    cp "$check" "$work/tree/tools/check_layers.sh"
    cd "$work/tree/src" || exit 2
    mkdir common record state pages results app cli
    for folder in common record state pages results app cli; do
        printf 'list(APPEND ORMIX_CORE_SOURCES\n)\n' >$folder/sources.cmake
    done
    printf '#pragma once\n' >common/text.h
    printf '#include "common/text.h"\n' >record/exam.h
    printf '#include "record/exam.h"\n' >state/shared.h
    printf '#include "state/shared.h"\n' >results/window.h
    printf '#include "results/window.h"\n' >results/window.cpp
    printf '#include "results/other.h"\n' >results/listing.cpp
    printf '#pragma once\n' >results/other.h
    printf '#pragma once\n' >results/listing.h
    printf '#include "state/shared.h"\n' >pages/report.h
    printf '#include "pages/report.h"\n' >results/printing.cpp
    printf '#include "results/window.h"\n' >app/root.cpp
    printf '#pragma once\n' >app/root.h
    printf '#include "pages/report.h"\n' >cli/modes.cpp
    printf '#pragma once\n' >cli/modes.h
}

expect() { # name, status wanted, text wanted in the output
    output=$(sh "$work/tree/tools/check_layers.sh" 2>&1)
    status=$?
    if [ "$status" -ne "$2" ] || ! printf '%s\n' "$output" | grep -qF "$3"; then
        echo "FAIL: $1: status $status, output:"
        printf '%s\n' "$output"
        failed=1
    else
        echo "PASS: $1"
    fi
}

tree
expect "one way" 0 "includes point one way"

# results/listing.cpp -> results/other.h -> results/listing.h: no file
# includes itself again, but with a header and its source as one unit,
# listing and other include each other.
tree
printf '#include "results/listing.h"\n' >results/other.h
expect "circle of a header and its source" 1 "a circle of files:"
expect "circle names its files" 1 "results/listing"

tree
printf '#include "app/root.h"\n' >results/window.cpp
expect "app header below app" 1 "up: results/window.cpp includes app/root.h"

tree
printf '#include "results/window.h"\n' >pages/report.cpp
expect "pages include results" 1 "across: pages/report.cpp includes results/window.h"

tree
printf '#include "app/root.h"\n' >cli/modes.cpp
expect "the tools include the program" 1 "across: cli/modes.cpp includes app/root.h"

tree
printf '#include "cli/modes.h"\n' >app/root.cpp
expect "the program includes the tools" 1 "across: app/root.cpp includes cli/modes.h"

tree
printf '#include "cli/modes.h"\n' >pages/report.cpp
expect "cli header below cli" 1 "up: pages/report.cpp includes cli/modes.h"

tree
printf '#include "results/window.h"\nvoid f(QObject* o) { o->findChild<QObject*>(); }\n' >results/window.cpp
expect "findChild in src" 1 "findChild: results/window.cpp:2:"

tree
printf '#include "results/window.h"\nvoid f(QObject* o) { o->findChildren<QObject*>(); }\n' >results/window.cpp
expect "findChildren is not a lookup by name" 0 "includes point one way"

exit $failed
