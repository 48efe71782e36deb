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

# One include put in a file of the tree: the check fails and names it.
include_fault() { # name, file, header, text wanted
    tree
    printf '#include "%s"\n' "$3" >"$2"
    expect "$1" 1 "$4"
}
include_fault "app header below app" results/window.cpp app/root.h "up: results/window.cpp includes app/root.h"
include_fault "pages include results" pages/report.cpp results/window.h "across: pages/report.cpp includes results/window.h"
include_fault "the tools include the program" cli/modes.cpp app/root.h "across: cli/modes.cpp includes app/root.h"
include_fault "the program includes the tools" app/root.cpp cli/modes.h "across: app/root.cpp includes cli/modes.h"
include_fault "cli header below cli" pages/report.cpp cli/modes.h "up: pages/report.cpp includes cli/modes.h"

tree
printf '#include "results/window.h"\nvoid f(QObject* o) { o->findChild<QObject*>(); }\n' >results/window.cpp
expect "findChild in src" 1 "findChild: results/window.cpp:2:"

tree
printf '#include "results/window.h"\nvoid f(QObject* o) { o->findChildren<QObject*>(); }\n' >results/window.cpp
expect "findChildren is not a lookup by name" 0 "includes point one way"

exit $failed
