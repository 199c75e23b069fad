#!/usr/bin/env python3
"""Start-up benchmark: time from launch to the first frame on screen, and peak memory (RSS), of the real
program with an empty library and with a large one (100 scripts of 1,000 sections), each as a ratio to a
bare Qt Widgets program showing an empty main window, measured in the same run on a private X server; and
the time until the start-up work is done (the program goes idle, its list shown). With --long-texts, also a
library whose first section holds a million characters, one unbroken run against words.

Usage: bench/startup_bench.py BUILD_DIR [--runs N] [--long-texts]
BUILD_DIR is a Release or RelWithDebInfo build with the app (app/pacewell, bench/bare_window_baseline).
Every run gets its own temporary data, configuration and runtime folders: the user's library and
preferences are never touched.
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
TIME_TARGET = 1.5
MEMORY_TARGET = 1.3


def build_probe(folder):
    """Compiles the LD_PRELOAD library that notes the first image sent to the X server."""
    probe = os.path.join(folder, "first_frame_probe.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", probe, os.path.join(HERE, "first_frame_probe.c"), "-ldl"],
                   check=True)
    return probe


def start_x_server(second_screen=None):
    """A private X server with one screen, and a second X screen of `second_screen` ("1920x1080") if asked."""
    screens = ["-screen", "0", "1600x1000x24"] + (["-screen", "1", f"{second_screen}x24"] if second_screen else [])
    for number in range(90, 130):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            server = subprocess.Popen(["Xvfb", f":{number}", *screens, "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 10
            while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
                if server.poll() is not None or time.monotonic() > deadline:
                    raise SystemExit("Xvfb did not start")
                time.sleep(0.05)
            return server, f":{number}"
    raise SystemExit("no free X display")


def write_large_library(data_home, scripts=100, sections=1000):
    folder = os.path.join(data_home, "Pacewell")
    os.makedirs(folder, exist_ok=True)
    recordings = []
    for s in range(scripts):
        cues = [{"id": str(uuid.uuid4()).upper(), "title": f"Section {c + 1}", "seconds": 30,
                 "script": f"Say the words of section {c + 1} of script {s + 1}, then show the next screen."}
                for c in range(sections)]
        recordings.append({"id": str(uuid.uuid4()).upper(), "title": f"Script {s + 1}", "cues": cues})
    with open(os.path.join(folder, "scripts.json"), "w", encoding="utf-8") as file:
        json.dump(recordings, file, separators=(",", ":"))


def write_long_text_library(data_home, unbroken):
    """A script whose first section's text is a million letters in a row, or as many characters of words."""
    folder = os.path.join(data_home, "Pacewell")
    os.makedirs(folder, exist_ok=True)
    words = "Say these words. "
    text = "a" * 1_000_000 if unbroken else words * (1_000_000 // len(words))
    cues = [{"id": str(uuid.uuid4()).upper(), "title": f"Section {c + 1}", "seconds": 30,
             "script": text if c == 0 else words} for c in range(10)]
    with open(os.path.join(folder, "scripts.json"), "w", encoding="utf-8") as file:
        json.dump([{"id": str(uuid.uuid4()).upper(), "title": "Long text", "cues": cues}], file)


def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as file:
            fields = file.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except (OSError, IndexError):
        return None


def peak_rss_kib(pid):
    """The process's peak resident set (VmHWM). Not the wait4() figure: that one also counts what the
    forking parent had resident before exec."""
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise SystemExit(f"no VmHWM for {pid}")


def wait_until_idle(pid, quiet_polls=25, interval=0.02, limit=20.0):
    """Waits until the process has used no CPU for quiet_polls polls in a row (its start-up work is done);
    gives the time of the last poll that saw it busy."""
    deadline = time.monotonic() + limit
    last, quiet, busy = cpu_ticks(pid), 0, time.monotonic()
    while quiet < quiet_polls and time.monotonic() < deadline:
        time.sleep(interval)
        now = cpu_ticks(pid)
        quiet = quiet + 1 if now == last else 0
        if now != last:
            busy = time.monotonic()
        last = now
    return busy


def run_once(command, display, probe, library=None):
    """Gives (seconds to first frame, peak RSS in KiB, seconds until idle) of one start of `command`."""
    with tempfile.TemporaryDirectory(prefix="pacewell-bench-") as home:
        env = dict(os.environ)
        for name in ("data", "config", "runtime", "cache"):
            os.makedirs(os.path.join(home, name), mode=0o700)
        if library:
            shutil.copytree(library, os.path.join(home, "data", "Pacewell"))
        frame_file = os.path.join(home, "first-frame")
        env.update(DISPLAY=display, LD_PRELOAD=probe, FIRST_FRAME_FILE=frame_file, HOME=home,
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_RUNTIME_DIR=os.path.join(home, "runtime"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   QT_QPA_PLATFORM="xcb")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        started = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            return measure(process, command[0], started, frame_file)
        finally:
            end(process)


def measure(process, program, started, frame_file):
    """Gives (seconds to first frame, peak RSS in KiB, seconds until idle) of the running `process`."""
    deadline = started + 30
    while not os.path.exists(frame_file) or os.path.getsize(frame_file) == 0:
        if process.poll() is not None or time.monotonic() > deadline:
            raise SystemExit(f"{program} showed no frame")
        time.sleep(0.002)
    with open(frame_file) as file:
        first_frame = float(file.read()) - started
    settled = wait_until_idle(process.pid) - started
    if process.poll() is not None:
        raise SystemExit(f"{program} ended by itself with status {process.returncode}")
    return first_frame, peak_rss_kib(process.pid), settled


def end(process):
    """Ends the program however its run went, so that none outlives the benchmark."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
    process.wait()


def built_programs(build, *names):
    """The paths of programs in the build folder (as "app/pacewell"), or an exit naming a missing one."""
    programs = [os.path.join(build, *name.split("/")) for name in names]
    for program in programs:
        if not os.access(program, os.X_OK):
            raise SystemExit(f"missing {program}: build the project with the app first")
    return programs


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="build folder with app/pacewell and bench/bare_window_baseline")
    parser.add_argument("--runs", type=int, default=7, help="starts of each program (median reported)")
    parser.add_argument("--long-texts", action="store_true",
                        help="also a section of a million characters, unbroken and as words")
    options = parser.parse_args()
    app, baseline = built_programs(options.build, "app/pacewell", "bench/bare_window_baseline")

    with tempfile.TemporaryDirectory(prefix="pacewell-bench-") as work:
        probe = build_probe(work)
        large = os.path.join(work, "large", "Pacewell")
        write_large_library(os.path.join(work, "large"))
        for name, unbroken in (("unbroken", True), ("words", False)):
            write_long_text_library(os.path.join(work, name), unbroken)
        print(f"large library: {os.path.getsize(os.path.join(large, 'scripts.json')) / 1e6:.1f} MB", flush=True)
        server, display = start_x_server()
        try:
            # "menu bar only" is not a target: it tells how much of the gap is drawing the first text.
            cases = {"baseline": ([baseline], None), "menu bar only": ([baseline, "--menu-bar"], None),
                     "empty library": ([app], None), "large library": ([app], large)}
            if options.long_texts:
                cases["1M unbroken"] = ([app], os.path.join(work, "unbroken", "Pacewell"))
                cases["1M in words"] = ([app], os.path.join(work, "words", "Pacewell"))
            results = {name: [] for name in cases}
            # Interleaved, so that a slow moment of the machine falls on every case alike.
            for _ in range(options.runs):
                for name, (program, library) in cases.items():
                    results[name].append(run_once(program, display, probe, library))
        finally:
            server.terminate()
            server.wait()

    base_time = statistics.median(t for t, _, _ in results["baseline"])
    base_memory = statistics.median(m for _, m, _ in results["baseline"])
    print(f"{'case':<15} {'first frame':>12} {'ratio':>7} {'peak RSS':>10} {'ratio':>7} {'until idle':>11}")
    failed = False
    for name, runs in results.items():
        first_frame = statistics.median(t for t, _, _ in runs)
        memory = statistics.median(m for _, m, _ in runs)
        settled = statistics.median(s for _, _, s in runs)
        time_ratio, memory_ratio = first_frame / base_time, memory / base_memory
        print(f"{name:<15} {first_frame * 1000:>9.1f} ms {time_ratio:>7.2f} {memory / 1024:>7.1f} MB {memory_ratio:>7.2f}"
              f" {settled * 1000:>8.0f} ms")
        # The long texts are read against each other, not against the targets.
        if name in ("empty library", "large library"):
            failed |= time_ratio > TIME_TARGET or memory_ratio > MEMORY_TARGET
    print(f"targets: time <= {TIME_TARGET}, memory <= {MEMORY_TARGET} -> {'MISSED' if failed else 'met'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
