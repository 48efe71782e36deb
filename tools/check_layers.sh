#!/bin/sh
# Checks that the includes of src/ point one way, from the top down:
#   app, cli  >  windows and logic of scoring, subject, questionnaire,
#                results, and the printed pages
#             >  state (what the windows share)  >  record  >  common
# app (the program) and cli (the two tools) never include each other; pages
# sits among the middle folders but never includes results/ (the results
# window prints the pages, not the other way round).
# Prints every include that points up (an app/ header included below app/
# among them) or across between app/ and cli/ or from pages/ to results/,
# every window header included from record/, state/ or a logic file, every
# circle of files (a header and its source counted as one), a loop among the
# middle folders, and every findChild in src/ (controls are looked up by
# name only in tests); exits 1 when it finds any.
cd "$(dirname "$0")/../src" || exit 2
status=0
tmp=${TMPDIR:-/tmp}/ormix-layers.$$
trap 'rm -f "$tmp".*' EXIT

rank() {
    case $1 in
        common) echo 0 ;;
        record) echo 1 ;;
        state) echo 2 ;;
        scoring | subject | questionnaire | results | pages) echo 3 ;;
        app | cli) echo 4 ;;
        *) echo 9 ;;
    esac
}

# Folders of one rank where an include may point one way only, or neither.
forbidden() { # folder, folder of the included header
    case "$1 $2" in
        "pages results" | "app cli" | "cli app") return 0 ;;
    esac
    return 1
}

includes() { # folder file included-header, one line each
    grep -H '^#include "[a-z_]*/' */*.h */*.cpp | sed 's|^\([a-z_]*\)/\([^:]*\):#include "\([^"]*\)".*|\1 \1/\2 \3|'
}

includes >"$tmp.includes"
while read -r folder file header; do
    target=${header%%/*}
    if [ "$(rank "$target")" -gt "$(rank "$folder")" ]; then
        echo "up: $file includes $header"
        status=1
    elif forbidden "$folder" "$target"; then
        echo "across: $file includes $header"
        status=1
    fi
done <"$tmp.includes"

# A window header declares a class derived from a Qt window. Neither record/
# nor state/ nor the logic files (ORMIX_CORE_SOURCES in each sources.cmake)
# include one.
logic=$(sed -n '/ORMIX_CORE_SOURCES/,/)/s|^ *src/\(.*\)\.cpp$|\1|p' */sources.cmake)
grep -l 'public Q\(Dialog\|MainWindow\|Widget\)\b' */*.h | sed 's|.*|#include "&"|' >"$tmp.windows"
files=$( (ls record/* state/* 2>/dev/null; for f in $logic; do ls "$f.cpp" "$f.h" 2>/dev/null; done) | sort -u)
if grep -HFf "$tmp.windows" $files >"$tmp.found"; then
    sed 's|^\([^:]*\):#include "\([^"]*\)".*|window header \2 included from \1|' "$tmp.found"
    status=1
fi

# Circles of files: a header and its source are one unit (the name without
# its extension); tsort names the files of a circle.
awk '{ from = $2; sub(/\.(h|cpp)$/, "", from); to = $3; sub(/\.h$/, "", to);
       if (from != to) print from, to }' "$tmp.includes" | sort -u >"$tmp.units"
if ! tsort <"$tmp.units" >/dev/null 2>"$tmp.circle"; then
    sed 's/^tsort: .*input contains a loop:$/a circle of files:/; s/^tsort: /  /; /^a circle/!s/^/  /' "$tmp.circle"
    status=1
fi

# Folder-level arrows among the middle folders, state and record; tsort
# names a loop.
awk '{ t = $3; sub("/.*", "", t); if (t != $1 && $1 ~ /^(record|state|scoring|subject|questionnaire|results|pages)$/ \
        && t ~ /^(record|state|scoring|subject|questionnaire|results|pages)$/) print $1, t }' "$tmp.includes" |
    sort -u >"$tmp.arrows"
echo "folder arrows:"
sed 's/^/  /; s/ \([a-z]*\)$/ -> \1/' "$tmp.arrows"
if ! tsort "$tmp.arrows" >/dev/null 2>"$tmp.loop"; then
    cat "$tmp.loop"
    status=1
fi

# Controls are never looked up by name in the program.
if grep -rnw 'findChild' . >"$tmp.find"; then
    sed 's|^\./|findChild: |' "$tmp.find"
    status=1
fi

[ $status -eq 0 ] && echo "includes point one way"
exit $status
