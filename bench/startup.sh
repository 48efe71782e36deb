#!/bin/sh
# Start-up of ormix against an empty QMainWindow built with the same Qt and
# flags (bench/empty_window.cpp): the wall time from starting the process to
# its exit right after the first paint (both quit there because
# ORMIX_EXIT_AFTER_FIRST_PAINT=1 is set), in alternating pairs, for three
# cases: install folder present, first start (folder created), and 100,000
# files in the archive folder. Then peak memory from /usr/bin/time -v.
# Offscreen always; on the X server of $DISPLAY too when one is set.
#
# Usage: sh bench/startup.sh [BUILD_DIR]   (PAIRS=15 by default;
# ORMIX=path/to/ormix measures another build of the program)
set -e
build=${1:-build}
here=$(dirname "$0")
cmake --build "$build" --target ormix empty_window >/dev/null
sh "$here/make_archive_folder.sh" /tmp/ormix-bench/archivum 100000
python3 - "${ORMIX:-$build/ormix}" "$build/bench/empty_window" "${PAIRS:-15}" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

ormix, empty, pairs = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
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
shutil.rmtree(work)
PY
