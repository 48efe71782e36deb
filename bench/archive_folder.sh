#!/bin/sh
# Scores a folder of 100,000 generated archive files with ormix-score, next to
# cat reading the same files. Usage: sh bench/archive_folder.sh [BUILD_DIR]
# The files go to /tmp/ormix-bench (kept between runs; delete it to renew).
set -e
build=${1:-build}
folder=/tmp/ormix-bench/archivum
count=100000

if [ ! -f "$folder/.complete" ]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    python3 - "$folder" "$count" <<'PY'
import os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(7)
names = ["Kovács Ödön", "Szűts Erzsébet", "Nagy Béla", "Tőkés Anna"]
topics = ["munkaalkalmasság", "pályaválasztás", "kontroll", "családterápia"]
for i in range(count):
    code = "S%06d" % (i // 3)
    ext = ("orx", "or1", "or2")[i % 3]
    answers = "".join(rng.choice("0112") for _ in range(128))
    lines = [rng.choice(names), "1970.01.%02d" % (i % 28 + 1), "2024.05.06", "Dr. Vezető",
             "érettségi", rng.choice(topics), rng.choice("10"), answers]
    with open(os.path.join(folder, "%s.%s" % (code, ext)), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1250"))
PY
    touch "$folder/.complete"
fi

# cat gets the names from find (too many for one command line); ormix-score
# lists and sorts the folder itself.
hyperfine --warmup 1 --runs 5 \
    --command-name cat "find $folder -name '*.or?' -print0 | xargs -0 cat > /dev/null" \
    --command-name ormix-score "$build/ormix-score $folder > /dev/null"
