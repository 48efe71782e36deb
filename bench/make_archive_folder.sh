#!/bin/sh
# Fills FOLDER with COUNT generated archive files (three per subject code),
# unless an earlier run completed it. Usage: sh bench/make_archive_folder.sh FOLDER COUNT
set -e
folder=$1
count=$2
[ -f "$folder/.complete" ] && exit 0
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
