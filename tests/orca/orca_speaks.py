#!/usr/bin/env python3
"""What the Orca screen reader says of the program, read from its debug log.

Starts a private X display, a session bus with the accessibility bus, Orca
with its debug log and the program on a fresh install folder; drives the
personal data dialog, the questionnaire and the results window by keys
only, and checks what Orca said: every item as it follows, the answer when
going back, "állj!" once usable, and every name as Hungarian words.

    orca_speaks.py PROGRAM SOURCE_DIR [LOG]

Exits 0 when all is said, 1 on a fault, 77 ("skipped" and the reason) where
Orca or a display cannot start.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
PASSWORD = "123456"  # the install folder's standard.dat
NAMES = {  # what Tab must reach in the results window, as it is said
    "saját Vsz. neve", "vendég Vsz. neve", "saját fájlnév", "vendég fájlnév",
    "saját a vizsg. tárgya", "vendég a vizsg. tárgya",
}
PERSONAL = {"Vizsgálatvezető", "Isk. végzettsége", "A vizsgálat tárgya"}

started = []  # our own processes, ended by their group at the end


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(SKIPPED)


def start(args, env, **kw):
    p = subprocess.Popen(args, env=env, start_new_session=True, stdin=subprocess.DEVNULL, **kw)
    started.append(p)
    return p


def stop_all():
    for p in reversed(started):
        try:
            os.killpg(p.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    for p in started:
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)


def free_display():
    for n in range(120, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    skip("no free X display number")


def wait_for(check, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if check():
            return True
        time.sleep(0.2)
    return False


class Orca:
    """Orca's debug log, read as a person would hear it: one utterance a line."""

    SAID = re.compile(r"SPEECH OUTPUT: '(.*)' *\{")

    def __init__(self, log):
        self.log = log
        self.seen = 0

    def said(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return [m.group(1) for m in map(self.SAID.search, f) if m]

    def focus_moves(self):
        """How many times Orca's focus has moved to another object."""
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return sum("ORCA: Changing locusOfFocus" in line for line in f)

    def focus_is_field(self):
        """True when Orca's focus last moved to a text field."""
        with open(self.log, encoding="utf-8", errors="replace") as f:
            moves = [line for line in f if "locusOfFocus from" in line]
        return bool(moves) and " to [text |" in moves[-1]

    def since(self):
        """What was said since the last call."""
        lines = self.said()
        new, self.seen = lines[self.seen:], len(lines)
        return new


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program, source = sys.argv[1], sys.argv[2]
    keep_log = sys.argv[3] if len(sys.argv) > 3 else None
    for tool in ("Xvfb", "dbus-launch", "xdotool", "orca"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    bus_launcher = "/usr/libexec/at-spi-bus-launcher"
    if not os.path.exists(bus_launcher):
        skip("at-spi2-core is not installed")

    work = tempfile.mkdtemp(prefix="orca-speaks.")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "DBUS_", "AT_SPI"))}
    env.update(HOME=work, XDG_RUNTIME_DIR=work, XDG_CONFIG_HOME=f"{work}/config", LC_ALL="C.UTF-8",
               ORMIX_HOME=f"{work}/ormix")
    os.chmod(work, 0o700)
    try:
        n = free_display()
        env["DISPLAY"] = f":{n}"
        start(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], env,
              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{n}"), 10):
            skip("Xvfb did not start")
        if shutil.which("openbox"):  # window activation as on a desktop
            start(["openbox"], env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out = subprocess.run(["dbus-launch", "--sh-syntax"], env=env, capture_output=True, text=True).stdout
        bus = re.search(r"DBUS_SESSION_BUS_ADDRESS='([^']*)'", out)
        bus_pid = re.search(r"DBUS_SESSION_BUS_PID=(\d+)", out)
        if not bus or not bus_pid:
            skip("no session bus (dbus-launch)")
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.group(1)
        try:
            start([bus_launcher, "--launch-immediately"], env,
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
            return run(program, source, env, work, keep_log)
        finally:
            stop_all()
            os.kill(int(bus_pid.group(1)), signal.SIGTERM)
    finally:
        stop_all()
        shutil.rmtree(work, ignore_errors=True)


def start_orca(env, work):
    log = f"{work}/orca.log"
    open(log, "w").close()
    # Orca writes its debug log with a large buffer: that one file is opened
    # line-buffered, so that it can be read while Orca runs. It speaks to no
    # speech server: the log has every utterance, and a speech dispatcher
    # without a sound device can hang Orca at its first interruption.
    shim = (
        "import builtins, sys\n"
        "sys.path.insert(1, '/usr/lib/python3/dist-packages')\n"
        "import orca.settings\n"
        "orca.settings.speechServerFactory = None\n"
        "orca.settings.speechFactoryModules = []\n"
        "log = sys.argv[1]\n"
        "real_open = builtins.open\n"
        "def line_buffered(f, mode='r', *a, **k):\n"
        "    return real_open(f, mode, 1, encoding='utf-8') if f == log else real_open(f, mode, *a, **k)\n"
        "builtins.open = line_buffered\n"
        "sys.argv = ['orca', '--replace', '-u', sys.argv[2], '--debug-file=' + log]\n"
        "exec(compile(real_open('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'))\n"
    )
    start(["/usr/bin/python3", "-c", shim, log, f"{work}/orca-prefs"], env,
          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    orca = Orca(log)
    if not wait_for(lambda: orca.said(), 30):
        skip("Orca did not start speaking (see its log)")
    orca.since()
    return orca


def keys(env, *names, delay=0.3):
    for name in names:
        subprocess.run(["xdotool", "key", name], env=env, check=True)
        time.sleep(delay)


def alt(env, letter):
    # Alt held a moment, as a person holds it: a screen reader sees every
    # key before the program does, and a chord sent at once loses its Alt.
    subprocess.run(["xdotool", "keydown", "alt"], env=env, check=True)
    time.sleep(0.4)
    subprocess.run(["xdotool", "key", letter], env=env, check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "keyup", "alt"], env=env, check=True)
    time.sleep(1)


def type_text(env, text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], env=env, check=True)
    time.sleep(0.5)


def heard(orca, want, seconds=10):
    """Waits until `want` (a predicate on one utterance) is said; returns what was said."""
    lines = []
    end = time.time() + seconds
    while time.time() < end:
        lines += orca.since()
        if any(want(line) for line in lines):
            return lines
        time.sleep(0.2)
    return lines


def unreadable(line):
    # UTF-8 letters read byte by byte, or an access mark left in.
    return re.search(r"[ÂÃÅ\ufffd]|&\S", line)


def tab_through(env, orca, names, tabs):
    """Tab until every name in `names` begins an utterance; what was said.
    Each Tab waits until Orca has moved its focus and said the control; a
    field whose selection Orca said instead is asked for with "where am I"
    (keypad Enter), as a listener does."""
    said = []
    for _ in range(tabs):
        moves = orca.focus_moves()
        keys(env, "Tab", delay=0.1)
        wait_for(lambda: orca.focus_moves() > moves, 5)
        time.sleep(0.8)
        now = orca.since()
        if orca.focus_is_field() or not now:
            keys(env, "KP_Enter", delay=1.2)
            now += orca.since()
        said += now
        if all(any(line.startswith(name) for line in said) for name in names):
            break
    return said


def run(program, source, env, work, keep_log):
    faults = []
    began = time.time()
    orca = start_orca(env, work)
    app_env = dict(env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    start([program], app_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not heard(orca, lambda l: "ORMIX" in l, 30):
        faults.append("the main window was not said")
    type_text(env, PASSWORD)
    heard(orca, lambda l: "jelszó" in l, 5)

    # The personal data dialog: its fields and lists are said by their names.
    alt(env, "f")
    keys(env, "v")
    personal = heard(orca, lambda l: "kódja" in l, 15)
    personal += tab_through(env, orca, PERSONAL, 16)
    for name in sorted(PERSONAL):
        if not any(line.startswith(name) for line in personal):
            faults.append(f"personal data: \"{name}\" not said")
    alt(env, "n")
    type_text(env, "Kiss Bela")
    alt(env, "t")
    type_text(env, "proba")
    keys(env, "Return")
    heard(orca, lambda l: "ORMIX" in l, 10)

    # The questionnaire: the first item with its button, then every next
    # one as it appears.
    table = open(os.path.join(source, "src/questionnaire/item_table.cpp"), encoding="utf-8").read()
    items = {int(m.group(1)): m.group(2) for m in re.finditer(r'\{ (\d+), u"([^"]*)"', table)}
    item = lambda n: f"{n}/128: {items[n]}"
    alt(env, "v")
    keys(env, "f")
    questionnaire = heard(orca, lambda l: l.startswith(item(1)), 15)
    if not any(line.startswith(item(1)) for line in questionnaire):
        faults.append(f"the first item was not said: {questionnaire}")
    for n in range(1, 128):
        keys(env, "Left" if n % 2 else "Right", delay=0.1)
        said = heard(orca, lambda l: l.startswith(item(n + 1)), 8 if n <= 10 else 3)
        questionnaire += said
        if n <= 10 and not any(line == item(n + 1) + "." for line in said):
            faults.append(f"item {n + 1} was not said after answering item {n}: {said}")
        if n == 10:
            # Back one: the item with the answer given; and on again.
            alt(env, "e")
            said = heard(orca, lambda l: l.startswith(item(10)), 8)
            questionnaire += said
            if not any(line.startswith(item(10) + ", válasz: nem igaz") for line in said):
                faults.append(f"going back did not say item 10 with its answer: {said}")
            alt(env, "k")
            questionnaire += heard(orca, lambda l: l.startswith(item(11)), 8)
    keys(env, "Left")
    said = heard(orca, lambda l: "állj!" in l, 15)
    questionnaire += said
    if not any(line.startswith(item(128)) and "az állj! gomb választható" in line for line in said):
        faults.append(f"\"állj!\" was not said usable after item 128: {said}")
    # "állj!" by Tab, the password, back in the main window.
    tab_through(env, orca, ["állj!"], 6)
    keys(env, "space", delay=2)
    type_text(env, PASSWORD)
    keys(env, "Return")
    heard(orca, lambda l: "ORMIX" in l, 10)

    # The results window: Tab through it, every name said.
    alt(env, "v")
    keys(env, "e")
    heard(orca, lambda l: "dialog" in l, 15)
    results = tab_through(env, orca, NAMES, 30)
    for name in sorted(NAMES):
        if not any(line.startswith(name) for line in results):
            faults.append(f"results window: \"{name}\" not said")

    everything = orca.said()
    faults += [f"not words: {line!r}" for line in everything if unreadable(line)]
    print("Said in the personal data dialog:")
    print("\n".join("  " + line for line in personal if not re.fullmatch(r"\S+ ?", line)))
    print("Said in the questionnaire (first items, going back, the last):")
    print("\n".join("  " + line for line in questionnaire
                    if re.match(r"(\d|1[01])/128: |igaz|128/128", line) and not re.fullmatch(r"\S+ ?", line)))
    print("Said in the results window:")
    print("\n".join("  " + line for line in results if not re.fullmatch(r"\S+ ?", line)))
    print(f"{time.time() - began:.0f} s")
    if keep_log:
        shutil.copy(orca.log, keep_log)
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
