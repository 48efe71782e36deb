#!/bin/sh
# Start-up of ormix against an empty QMainWindow built with the same Qt and
# flags (bench/empty_window.cpp): the wall time from starting the process to
# its exit right after the first paint (both quit there because
# ORMIX_EXIT_AFTER_FIRST_PAINT=1 is set), in alternating pairs, for three
# cases: install folder present, first start (folder created), and 100,000
# files in the archive folder. Then peak memory from /usr/bin/time -v.
# Offscreen always; on the X server of $DISPLAY too when one is set.
# Then what a person sees, from outside the program: on an X server of its
# own without a window manager (Xvfb), one pixel inside the main picture read
# back from the screen every half millisecond (bench/on_screen.c): start to
# first paint and start to main picture on screen, against the empty window's
# first paint on screen, and beside the first paint of the same window with
# the locked main window's text (bench/text_window.cpp: the floor for that
# text); idle, and with both processors kept busy by two shell loops.
#
# Usage: sh bench/startup.sh [BUILD_DIR]   (PAIRS=15 by default;
# ORMIX=path/to/ormix measures another build of the program; AGAINST=path/to/
# ormix also measures that build on screen, its runs taking turns with the
# others', e.g. one built without a start-up thread)
set -e
build=${1:-build}
here=$(dirname "$0")
cmake --build "$build" --target ormix empty_window text_window >/dev/null
sh "$here/make_archive_folder.sh" /tmp/ormix-bench/archivum 100000
watcher=$build/bench/on_screen
if [ ! -x "$watcher" ] || [ "$here/on_screen.c" -nt "$watcher" ]; then
    cc -O2 -o "$watcher" "$here/on_screen.c" -lX11
fi
python3 - "${ORMIX:-$build/ormix}" "$build/bench/empty_window" "${PAIRS:-15}" "$watcher" "${AGAINST:-}" "$build/bench/text_window" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

ormix, empty, pairs = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
watcher = os.path.abspath(sys.argv[4])
against = os.path.abspath(sys.argv[5]) if sys.argv[5] else None
text = os.path.abspath(sys.argv[6])
work = tempfile.mkdtemp(prefix="ormix-startup-")
present = os.path.join(work, "present", "ormix")
first = os.path.join(work, "first", "ormix")

def prepare(case):
    if case == "first start":
        shutil.rmtree(os.path.dirname(first), ignore_errors=True)
        return first
    return present if case == "install folder present" else "/tmp/ormix-bench"

def env_for(platform, home):
    env = dict(os.environ, ORMIX_EXIT_AFTER_FIRST_PAINT="1", QT_QPA_PLATFORM=platform, ORMIX_HOME=home)
    return env

def timed(cmd, env):
    start = time.perf_counter()
    subprocess.run([cmd], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000

def peak_kb(cmd, env):
    out = subprocess.run(["/usr/bin/time", "-v", cmd], env=env, check=True, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True).stderr
    for line in out.splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[1])
    raise RuntimeError("no peak memory in /usr/bin/time output")

platforms = ["offscreen"] + (["xcb"] if os.environ.get("DISPLAY") else [])
subprocess.run([ormix], env=env_for("offscreen", present), check=True)  # installs once
for platform in platforms:
    print(f"== {platform}, {pairs} alternating pairs, start to first paint (ms)")
    print(f"{'case':26} {'ormix':>8} {'empty':>8} {'ratio':>6} {'pair ratios min-max':>20}")
    for case in ("install folder present", "first start", "100,000 files"):
        a, b, ratios = [], [], []
        for i in range(pairs + 1):  # the first pair warms the caches up
            # Every other pair runs the empty window first: on a machine whose
            # processors differ, the place in the sequence alone decides which
            # one a run starts on (an empty window against itself, always
            # second, measured 0.71 on a 2-processor virtual machine).
            if i % 2:
                tb = timed(empty, env_for(platform, prepare(case)))
                ta = timed(ormix, env_for(platform, prepare(case)))
            else:
                ta = timed(ormix, env_for(platform, prepare(case)))
                tb = timed(empty, env_for(platform, prepare(case)))
            if i:
                a.append(ta); b.append(tb); ratios.append(ta / tb)
        ma, mb = statistics.median(a), statistics.median(b)
        print(f"{case:26} {ma:8.1f} {mb:8.1f} {statistics.median(ratios):6.2f} "
              f"{min(ratios):9.2f}-{max(ratios):.2f}")
def settled_peak_kb(cmd, env):
    # The peak once start-up has settled: the other windows are made after
    # the first paint, and the main picture is decoded by then.
    env = {k: v for k, v in env.items() if k != "ORMIX_EXIT_AFTER_FIRST_PAINT"}
    proc = subprocess.Popen([cmd], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    with open(f"/proc/{proc.pid}/status") as status:
        peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
    proc.kill()
    proc.wait()
    return peak

print("== peak memory (MB, median of 5, offscreen): at the first paint; 1.5 s later")
for case in ("install folder present", "100,000 files"):
    ma = statistics.median(peak_kb(ormix, env_for("offscreen", prepare(case))) for _ in range(5)) / 1024
    mb = statistics.median(peak_kb(empty, env_for("offscreen", prepare(case))) for _ in range(5)) / 1024
    sa = statistics.median(settled_peak_kb(ormix, env_for("offscreen", prepare(case))) for _ in range(3)) / 1024
    sb = statistics.median(settled_peak_kb(empty, env_for("offscreen", prepare(case))) for _ in range(3)) / 1024
    print(f"{case:26} {ma:8.1f} {mb:8.1f} {ma / mb:6.2f}   settled {sa:6.1f} {sb:6.1f} {sa / sb:6.2f}")

# Without a window manager both windows keep the size Qt gives them
# (200 x 100 at the top left): this point lies in the main picture, below the
# password panel.
X, Y = "180", "80"

def settled_colour(cmd, env):
    out = subprocess.run([watcher, X, Y, "settle", "1500", "--", cmd], env=env, check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.strip()
    time.sleep(0.1)
    return out

def on_screen(cmd, env, colour):
    """Start to the first paint at the point and to `colour` there (ms)."""
    out = subprocess.run([watcher, X, Y, "wait", colour, "5000", "--", cmd], env=env, check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
    time.sleep(0.05)  # the killed window leaves the screen
    return float(out[0]), float(out[1])

display = next(f":{n}" for n in range(60, 100) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
loops = []
try:
    while not os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
        time.sleep(0.05)
    time.sleep(0.3)
    env = {k: v for k, v in env_for("xcb", present).items() if k != "ORMIX_EXIT_AFTER_FIRST_PAINT"}
    env["DISPLAY"] = display
    picture, window = settled_colour(ormix, env), settled_colour(empty, env)
    text_window = settled_colour(text, env)
    if picture in ("ffffff", window):
        sys.exit(f"startup.sh: no main picture at {X},{Y} (the pixel shows {picture})")
    builds = [("ormix", ormix)] + ([("against", against)] if against else [])
    print(f"== on screen: Xvfb without a window manager, install folder present, {pairs} alternating pairs (ms)")
    if against:
        print(f"ormix: {ormix}\nagainst: {against}")
    print("(each round runs every program, each in turn first; text: the text window's first paint)")
    print(f"load average over the last minute before: {os.getloadavg()[0]:.2f}")
    print(f"{'machine':16} {'build':8} {'first paint':>12} {'main picture':>13} {'picture after':>14} "
          f"{'empty window':>13} {'picture/empty':>14} {'pair ratios min-max':>20} {'text':>6} {'text/empty':>11}")
    for machine in ("idle", "both cores busy"):
        if machine != "idle":
            loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(2)]
            time.sleep(1)
        runs = {name: ([], [], [], [], []) for name, _ in builds}
        texts = []
        sequence = [("empty", empty), ("text", text)] + builds
        colours = {"empty": window, "text": text_window}
        for i in range(pairs + 1):
            # Each program in turn runs first in its round.
            turn = sequence[i % len(sequence):] + sequence[:i % len(sequence)]
            times = {name: on_screen(cmd, env, colours.get(name, picture)) for name, cmd in turn}
            if i:
                e = times["empty"][0]
                texts.append(times["text"][0])
                for name, _ in builds:
                    f, p = times[name]
                    first, shown, after, floor, ratios = runs[name]
                    first.append(f); shown.append(p); after.append(p - f); floor.append(e); ratios.append(p / e)
        med = statistics.median
        for name, _ in builds:
            first, shown, after, floor, ratios = runs[name]
            print(f"{machine:16} {name:8} {med(first):12.1f} {med(shown):13.1f} {med(after):14.1f} {med(floor):13.1f} "
                  f"{med(shown) / med(floor):14.2f} {min(ratios):9.2f}-{max(ratios):.2f} "
                  f"{med(texts):6.1f} {med(texts) / med(floor):11.2f}")
        for loop in loops:
            loop.kill()
            loop.wait()
        loops = []
finally:
    for loop in loops:
        loop.kill()
    xvfb.terminate()
    xvfb.wait()
shutil.rmtree(work)
PY
