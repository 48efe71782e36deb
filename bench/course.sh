#!/bin/sh
# ormix-report --course over 1,000, 10,000 and 100,000 examinations of one
# subject (one name and birth date; a code holds at most a handful of
# files, so the codes differ), each folder made once under $TMPDIR, its
# dates spread over 30 years, some unreadable; --any-subject, since the
# codes differ. Prints user and real time
# and the peak memory of each run.
# Usage: sh bench/course.sh [BUILD_DIR] [COUNTS...]
set -e
build=${1:-build}
shift 2>/dev/null || true
counts=${*:-1000 10000 100000}
report=$build/ormix-report
base=${TMPDIR:-/tmp}/ormix-course-bench
for count in $counts; do
    folder=$base/$count
    if [ ! -f "$folder/.complete" ]; then
        rm -rf "$folder"
        mkdir -p "$folder"
        python3 - "$folder" "$count" <<'PY'
import os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(11)
for i in range(count):
    answers = "".join(rng.choice("0112") for _ in range(128))
    day = rng.randrange(30 * 365)
    date = "%04d.%02d.%02d." % (1995 + day // 365, day % 365 // 31 % 12 + 1, day % 28 + 1)
    if i % 97 == 0:
        date = "tavasszal"
    lines = ["Kovács Ödön", "1970.01.05.", date, "Dr. Vezető", "érettségi", "kontroll", "1", answers]
    with open(os.path.join(folder, "K%06d.orx" % i), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1250"))
PY
        touch "$folder/.complete"
    fi
    /usr/bin/time -f "$count files: %U s user, %S s system, %e s real, %M KB peak" \
        "$report" --course --any-subject -o "$base/course-$count.pdf" "$folder" 2>&1 | grep -v '^QStandardPaths'
done
