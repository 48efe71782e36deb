#!/bin/sh
# Checks that the includes of src/ point one way, from the top down:
#   app  >  windows and logic of scoring, subject, questionnaire, results  >  record  >  common
# Every window is handed the Program, so app/program.h and app/platform.h may
# be included from anywhere. Prints every include that points up, every
# window header included from record/ or from a logic file, and a loop among
# the middle folders; exits 1 when it finds any.
cd "$(dirname "$0")/../src" || exit 2
status=0

rank() {
    case $1 in
        common) echo 0 ;;
        record) echo 1 ;;
        scoring | subject | questionnaire | results) echo 2 ;;
        app) echo 3 ;;
        *) echo 9 ;;
    esac
}

includes() { # folder file included-header, one line each
    grep -H '^#include "[a-z_]*/' */*.h */*.cpp | sed 's|^\([a-z_]*\)/\([^:]*\):#include "\([^"]*\)".*|\1 \1/\2 \3|'
}

includes >/tmp/ormix-layers.$$
while read -r folder file header; do
    target=${header%%/*}
    case $header in app/program.h | app/platform.h) continue ;; esac
    if [ "$(rank "$target")" -gt "$(rank "$folder")" ]; then
        echo "up: $file includes $header"
        status=1
    fi
done </tmp/ormix-layers.$$

# A window header declares a class derived from a Qt window. Neither record/
# nor the logic files (ORMIX_CORE_SOURCES in each sources.cmake) include one.
logic=$(sed -n '/ORMIX_CORE_SOURCES/,/)/s|^ *src/\(.*\)\.cpp$|\1|p' */sources.cmake)
grep -l 'public Q\(Dialog\|MainWindow\|Widget\)\b' */*.h | sed 's|.*|#include "&"|' >/tmp/ormix-windows.$$
files=$( (ls record/*; for f in $logic; do ls "$f.cpp" "$f.h" 2>/dev/null; done) | sort -u)
if grep -HFf /tmp/ormix-windows.$$ $files >/tmp/ormix-found.$$; then
    sed 's|^\([^:]*\):#include "\([^"]*\)".*|window header \2 included from \1|' /tmp/ormix-found.$$
    status=1
fi
rm -f /tmp/ormix-windows.$$ /tmp/ormix-found.$$

# Folder-level arrows among the middle folders and record; tsort names a loop.
awk '{ t = $3; sub("/.*", "", t); if (t != $1 && $1 ~ /^(record|scoring|subject|questionnaire|results)$/ \
        && t ~ /^(record|scoring|subject|questionnaire|results)$/) print $1, t }' /tmp/ormix-layers.$$ |
    sort -u >/tmp/ormix-arrows.$$
echo "folder arrows:"
sed 's/^/  /; s/ \([a-z]*\)$/ -> \1/' /tmp/ormix-arrows.$$
if ! tsort /tmp/ormix-arrows.$$ >/dev/null 2>/tmp/ormix-loop.$$; then
    cat /tmp/ormix-loop.$$
    status=1
fi
rm -f /tmp/ormix-layers.$$ /tmp/ormix-arrows.$$ /tmp/ormix-loop.$$

[ $status -eq 0 ] && echo "includes point one way"
exit $status
