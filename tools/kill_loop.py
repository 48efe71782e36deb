#!/usr/bin/env python3
"""Kills the program with SIGKILL at random moments while a subject answers,
starts it again, lets it resume the examination in progress ("Folytatja?":
Igen: the newer whole recovery file) and checks after every kill that no answer whose key handler had
finished is missing from the recovery file, that every answer in it is the
one given, and that the next run goes on at the right item.

    python3 tools/kill_loop.py [BUILD_DIR] [KILLS]

BUILD_DIR is the build folder (kill_loop_subject is built with the tests); KILLS is 50 by
default. The install folder is a new temporary one (ORMIX_HOME), or
KILL_LOOP_HOME when set (to run it on another file system)."""
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
kills_wanted = int(sys.argv[2]) if len(sys.argv) > 2 else 50
subject = os.path.join(build, "tests", "kill_loop_subject")
if not os.path.exists(subject):
    subject = os.path.join(build, "kill_loop_subject")
base = os.environ.get("KILL_LOOP_HOME") or tempfile.mkdtemp(prefix="ormix-kill-")
home = os.path.join(base, "ormix")
recovery = os.path.join(home, "folyamatban.orx")
fresh_copy = os.path.join(home, "folyamatban.friss")
env = dict(os.environ, ORMIX_HOME=home, QT_QPA_PLATFORM="offscreen")


def given(n):
    """The answer the subject gives to item n (1..128)."""
    return "1" if n % 3 == 0 else "0"


def read_whole(path):
    """(answers, item line, sequence number) of one whole file, or None when
    missing or not whole: 11 lines each ended by CR LF, 128 answer digits."""
    try:
        with open(path, "rb") as f:
            data = f.read().decode("cp1250")
        lines = data.split("\r\n")
        if not data.endswith("\r\n") or len(lines) != 12:
            return None
        if len(lines[7]) != 128 or not lines[7].isdigit() or not lines[10].isdigit():
            return None
        return lines[7], int(lines[8]), int(lines[10])
    except (OSError, ValueError):
        return None


def read_kept(path):
    """(answers, item line) of one whole file, or None."""
    whole = read_whole(path)
    return whole[:2] if whole else None


def kept():
    """(answers in the file, item line) as the next unlock offers it, or None:
    the whole file with the higher sequence number, the synced one of two
    equal numbers."""
    synced, fresh = read_whole(recovery), read_whole(fresh_copy)
    if fresh and (not synced or fresh[2] > synced[2]):
        return fresh[:2]
    return synced[:2] if synced else None


kills = runs = confirmed = lost = wrong = wrong_item = finished = unsynced = 0
rng = random.Random(int(os.environ.get("KILL_LOOP_SEED", "24")))
while kills < kills_wanted:
    before = kept()
    expected_first = before[1] if before else 1
    runs += 1
    child = subprocess.Popen([subject], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    # The random moment is counted from the first answer: on a busy machine
    # the start alone can take longer than the whole window.
    out = []
    first = threading.Event()

    def collect():
        for raw in child.stdout:
            out.append(raw.decode().strip())
            first.set()
        first.set()

    reader = threading.Thread(target=collect)
    reader.start()
    first.wait(30)
    time.sleep(rng.uniform(0.05, 0.8))
    killed = child.poll() is None
    if killed:
        child.send_signal(signal.SIGKILL)
        kills += 1
    child.wait()
    reader.join()
    answered = [int(line.split()[1]) for line in out if line.startswith("answered ")]
    done = "done" in out
    confirmed += len(answered)
    if answered and answered[0] != expected_first:
        wrong_item += 1
    state = kept()
    if state is None:
        lost += len(answered)
        continue
    answers, item = state
    count = len(answers.rstrip("2"))
    if any(answers[n - 1] != given(n) for n in range(1, count + 1)) or "2" in answers[:count]:
        wrong += 1
    if answered:
        last = answered[-1]
        # Every item up to the last one answered must be in the file.
        lost += max(0, last - count)
        # What a power cut at that moment could have taken: not yet synced.
        synced = read_kept(recovery)
        unsynced += max(0, last - (len(synced[0].rstrip("2")) if synced else 0))
    if done:
        finished += 1
        # The examiner would save it; the next run starts anew.
        for path in (recovery, fresh_copy):
            if os.path.exists(path):
                os.remove(path)

print(f"runs {runs}, SIGKILLs {kills}, whole questionnaires {finished}")
print(f"answers whose key handler finished: {confirmed}")
print(f"of them missing from the recovery file after the kill: {lost}")
print(f"of them not yet in the synced folyamatban.orx at the kill: {unsynced}")
print(f"files with an answer other than the one given: {wrong}")
print(f"runs that did not go on at the right item: {wrong_item}")
sys.exit(0 if lost == 0 and wrong == 0 and wrong_item == 0 else 1)
