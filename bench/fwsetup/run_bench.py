#!/usr/bin/env python3
"""Measures fwsetup on a pseudo-terminal of 80 x 25 beside a minimal ncurses
program and dialog --form: time and bytes to the first complete screen, bytes
and time for one Down, time from a lone Escape to the restored field, peak
memory.

usage: run_bench.py BUILD_DIR [RUNS]

A screen counts as complete when its marker text has arrived and the program
then writes nothing for SETTLE seconds; its time is that of its last byte.
Times are medians over RUNS runs.
"""
import fcntl
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
SETTLE = 0.15
TIMEOUT = 5.0
ENV = {
    "PATH": "/usr/bin:/bin",
    "TERM": "xterm-256color",
    "LANG": "C.UTF-8",
    "HOME": "/tmp",
}

# Keys as xterm sends them once the program has switched the keypad on.
DOWN = b"\x1bOB"
F10 = b"\x1b[21~"
ESC = b"\x1b"


class Child:
    """A program on the slave side of a fresh pseudo-terminal."""

    def __init__(self, argv, cwd, env):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        self.start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            os.close(master)
            os.login_tty(slave)
            devnull = os.open(os.devnull, os.O_WRONLY)
            os.dup2(devnull, 2)  # dialog's answer, and nothing else, goes there
            os.chdir(cwd)
            try:
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid = pid
        self.fd = master
        self.rusage = None
        self.status = None

    def send(self, data):
        t = time.perf_counter()
        os.write(self.fd, data)
        return t

    def settle(self, since, marker=None, optional=False):
        """Reads until the marker has arrived (if any) and the output has
        been quiet for SETTLE seconds. Returns (seconds from since to the last
        byte, bytes, the output); None when an optional answer never came."""
        out = bytearray()
        last = since
        deadline = time.perf_counter() + (1.0 if optional else TIMEOUT)
        while True:
            seen = marker is None or marker in out
            now = time.perf_counter()
            wait = (last + SETTLE - now) if seen and out else (deadline - now)
            if now > deadline and optional and not out:
                return None
            if now > deadline:
                raise RuntimeError("no complete screen; output so far: %r" % bytes(out[-300:]))
            if wait <= 0:
                break
            r, _, _ = select.select([self.fd], [], [], wait)
            if not r:
                if seen and out:
                    break
                continue
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                data = b""
            if not data:
                break
            last = time.perf_counter()
            out += data
        return last - since, len(out), bytes(out)

    def peak_memory(self):
        """The high-water mark of the program's resident memory in KiB. The
        rusage of a forked child would count the Python process it was
        forked from; VmHWM starts afresh at exec."""
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def finish(self, keys=b"", peak=None):
        """Ends the program with keys; returns its peak memory in KiB, read
        now unless the caller read it before the program was told to end."""
        if peak is None:
            peak = self.peak_memory()
        if keys:
            os.write(self.fd, keys)
        deadline = time.perf_counter() + TIMEOUT
        while time.perf_counter() < deadline:
            pid, status, rusage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.status, self.rusage = status, rusage
                break
            r, _, _ = select.select([self.fd], [], [], 0.02)
            if r:
                try:
                    os.read(self.fd, 65536)
                except OSError:
                    pass
        else:
            os.kill(self.pid, signal.SIGKILL)
            _, self.status, self.rusage = os.wait4(self.pid, 0)
        os.close(self.fd)
        return peak


def dialog_argv(dialog):
    argv = [dialog, "--no-shadow", "--form", "Fontwren settings", "25", "80", "20"]
    for i in range(20):
        argv += ["Setting number %d:" % (i + 1), str(i + 1), "2", "", str(i + 1), "36", "35", "40"]
    return argv


def measure_fwsetup(build, scratch):
    fw = os.path.join(build, "fwsetup")
    r = {}
    child = Child([fw], scratch, ENV)
    r["first"] = child.settle(child.start, b"continue>")
    t = child.send(b" ")
    r["form"] = child.settle(t, b"Landscape")
    t = child.send(DOWN)
    r["down"] = child.settle(t)
    # Down to the empty 3rd path, one letter starts the edit, then Escape.
    for _ in range(6):
        child.send(DOWN)
        child.settle(time.perf_counter())
    t = child.send(b"e")
    r["edit"] = child.settle(t)
    t = child.send(ESC)
    # Without field editing the letter beeps and the Escape is thrown away.
    escape = child.settle(t, optional=True)
    if escape:
        r["escape"] = escape
    r["rss"] = child.finish(F10 + b"n\r")
    return r


def measure_minimal(build, scratch):
    child = Child([os.path.join(build, "bench_minimal")], scratch, ENV)
    r = {"first": child.settle(child.start, b"Hit any key")}
    peak = child.peak_memory()
    t = child.send(ESC)
    r["escape"] = child.settle(t)
    r["rss"] = child.finish(peak=peak)
    return r


def measure_dialog(dialog, scratch):
    child = Child(dialog_argv(dialog), scratch, ENV)
    r = {"first": child.settle(child.start, b"ancel")}
    t = child.send(DOWN)
    r["down"] = child.settle(t)
    peak = child.peak_memory()
    t = child.send(ESC)
    r["escape"] = child.settle(t)
    r["rss"] = child.finish(peak=peak)
    return r


def median(runs, key, part):
    values = [run[key][part] for run in runs if run.get(key)]
    return statistics.median(values) if values else None


def ms(v):
    return "-" if v is None else "%.2f ms" % (v * 1000)


def num(v, unit=""):
    return "-" if v is None else ("%d%s" % (v, unit))


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    dialog = shutil.which("dialog", path="/usr/bin:/bin:/usr/local/bin")
    scratch = tempfile.mkdtemp(prefix="fwsetup-bench.")
    ENV["XDG_RUNTIME_DIR"] = scratch
    try:
        subprocess.run([os.path.join(build, "make_sample_fw"), os.path.join(scratch, "fw.exe")],
                       check=True)
        cells = {}
        for line in subprocess.run([os.path.join(build, "bench_down_cells")], check=True,
                                   capture_output=True, text=True).stdout.split("\n"):
            if line:
                k, v = line.split()
                cells[k] = int(v)
        programs = [("fwsetup", lambda: measure_fwsetup(build, scratch)),
                    ("minimal ncurses", lambda: measure_minimal(build, scratch))]
        if dialog:
            programs.append(("dialog --form", lambda: measure_dialog(dialog, scratch)))
        else:
            print("dialog not installed: its column is left out (tools/install-deps bench)")
        results = {name: [] for name, _ in programs}
        # Interleaved, so that a busy moment of the machine hits all alike.
        for _ in range(count):
            for name, measure in programs:
                results[name].append(measure())
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    rows = [
        ("first screen, time", lambda rs: ms(median(rs, "first", 0))),
        ("first screen, bytes", lambda rs: num(median(rs, "first", 1))),
        ("form after a key, time", lambda rs: ms(median(rs, "form", 0))),
        ("form after a key, bytes", lambda rs: num(median(rs, "form", 1))),
        ("one Down, time", lambda rs: ms(median(rs, "down", 0))),
        ("one Down, bytes", lambda rs: num(median(rs, "down", 1))),
        ("lone Escape to answer", lambda rs: ms(median(rs, "escape", 0))),
        ("lone Escape, bytes", lambda rs: num(median(rs, "escape", 1))),
        ("peak memory (VmHWM)", lambda rs: "%.2f MiB" % (max(r["rss"] for r in rs) / 1024)),
    ]
    names = [name for name, _ in programs]
    print("%d runs each, medians; pty %dx%d, TERM=%s, LANG=%s" % (count, COLS, ROWS, ENV["TERM"],
                                                                  ENV["LANG"]))
    print()
    print("| measure | " + " | ".join(names) + " |")
    print("|---|" + "---:|" * len(names))
    for label, f in rows:
        print("| %s | %s |" % (label, " | ".join(f(results[n]) for n in names)))
    fw = results["fwsetup"]
    down_bytes = median(fw, "down", 1)
    print()
    print("fwsetup, one Down: %d cells change on the screen, %d bytes written: %.2f bytes a cell"
          % (cells["down"], down_bytes, down_bytes / cells["down"]))
    if cells.get("escape"):
        print("fwsetup, lone Escape: %d cells restored" % cells["escape"])
    first = median(fw, "first", 0)
    base = median(results["minimal ncurses"], "first", 0)
    print("fwsetup first screen minus minimal ncurses: %+.2f ms" % ((first - base) * 1000))
    print("edit key (one letter in a path field): %s, %s bytes"
          % (ms(median(fw, "edit", 0)), num(median(fw, "edit", 1))))
    print()
    print("Goals: first screen within 1 ms of the minimal ncurses program; at most 2.5 KB for it;")
    print("at most 1.3 bytes a changed cell for one Down; Escape answered within 50 ms;")
    print("peak memory at most 3 MiB.")


if __name__ == "__main__":
    main()
