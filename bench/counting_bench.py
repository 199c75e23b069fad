#!/usr/bin/env python3
"""Counting benchmark: CPU time (user + system, from /proc) of the real program plus the X server over a
stretch of counting down and a stretch of sitting idle, each as a ratio to a naive Qt Widgets countdown
window (a label and a progress bar set from a 50 ms timer) counting over the same stretch, measured in
the same run on a private X server; and how often the program's threads wake while counting. The program
plays a seeded library of one script with one 10-minute section, its window sized so that the progress
bar is 600 device pixels wide (one pixel a second); Space (sent with xdotool) starts it.

With --viewer the program serves its viewer page and Debian's chromium, headless, shows it throughout, as
a phone beside the camera would (the browser's own CPU is not counted: it runs on the phone).

With --stage the X server has a second screen (1920x1080) and the program shows its stage view there
throughout, opened with `pacewell --stage`; with --guide as well the reading guide is on and the section
holds 1,500 words (150 a minute), so that the text moves through the whole section.

Usage: bench/counting_bench.py BUILD_DIR [--seconds N] [--session-bus] [--viewer] [--stage [--guide]] [--runs N]
BUILD_DIR is a Release or RelWithDebInfo build with the app (app/pacewell, bench/naive_counting_window).
The runs use their own temporary data, configuration and runtime folders: the user's library and
preferences are never touched.
"""
import argparse
import json
import os
import re
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request
import uuid

from startup_bench import built_programs, end, start_x_server, wait_until_idle

COUNTING_TARGET = 0.25
IDLE_TARGET = 0.01
BAR_PIXELS = 600


def thread_schedstats(pid):
    """(nanoseconds on a CPU, times scheduled onto a CPU) of each thread of the process, by thread id, from
    the scheduler's own accounting: /proc's user and system times come in 10 ms steps, too coarse for a
    program that is mostly asleep, and every wake of a sleeping thread is one more run on a CPU."""
    stats = {}
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return None
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as file:
                fields = file.read().split()
            stats[task] = (int(fields[0]), int(fields[2]))
        except (OSError, IndexError, ValueError):
            pass  # the thread ended meanwhile
    return stats


def thread_names(pid):
    names = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as file:
                names[task] = file.read().strip()
        except OSError:
            pass
    return names


def free_port():
    with socket.socket() as probe:
        probe.bind(("", 0))
        return probe.getsockname()[1]


def enable_viewer(config_home):
    """Turns the viewer page on in the program's preferences; gives its port."""
    port = free_port()
    folder = os.path.join(config_home, "Pacewell")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Pacewell.conf"), "a", encoding="utf-8") as file:
        file.write(f"[viewer]\nenabled=true\nport={port}\n")
    return port


def enable_guide(config_home):
    folder = os.path.join(config_home, "Pacewell")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Pacewell.conf"), "a", encoding="utf-8") as file:
        file.write("[stage]\nreadingGuide=true\n")


def open_stage(program, env):
    """Opens the running program's stage view through its command-line remote."""
    if subprocess.run([program, "--stage"], env=env, stdout=subprocess.DEVNULL).returncode != 0:
        raise SystemExit("the stage view did not open")


def open_page(config_home, port, profile):
    """Headless chromium on the viewer page, in a process group of its own; returns once the page has
    loaded (DevTools lists it with its title)."""
    secret_file = os.path.join(config_home, "Pacewell", "viewer-secret")
    deadline = time.monotonic() + 20
    while not os.path.exists(secret_file):
        if time.monotonic() > deadline:
            raise SystemExit("the viewer did not start")
        time.sleep(0.1)
    with open(secret_file, encoding="ascii") as file:
        url = f"http://127.0.0.1:{port}/{file.read().strip()}"
    debugging = free_port()
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-breakpad", f"--user-data-dir={profile}",
             f"--remote-debugging-port={debugging}", "--window-size=390,844"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # the sandbox refuses to run as root
    environment = {key: value for key, value in os.environ.items() if key != "DBUS_SESSION_BUS_ADDRESS"}
    environment.update(HOME=profile, XDG_CONFIG_HOME=profile, XDG_CACHE_HOME=profile)
    browser = subprocess.Popen(["chromium", *flags, url], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{debugging}/json/list", timeout=2) as answer:
                if any(page.get("title") == "Pacewell" for page in json.load(answer)):
                    time.sleep(1)  # its WebSocket opens and its clock offset is measured
                    return browser
        except OSError:
            pass
        time.sleep(0.2)
    close_page(browser)
    raise SystemExit("the viewer page did not load in chromium")


def close_page(browser):
    try:
        os.killpg(browser.pid, signal.SIGTERM)
        browser.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        os.killpg(browser.pid, signal.SIGKILL)
        browser.wait()


def seed_library(data_home, words=None):
    """One script of one 10-minute section; its text is `words` words long when given."""
    folder = os.path.join(data_home, "Pacewell")
    os.makedirs(folder, exist_ok=True)
    text = " ".join(f"word{i % 97}" for i in range(words)) if words else "Keep talking."
    script = {"id": str(uuid.uuid4()).upper(), "title": "Ten minutes",
              "cues": [{"id": str(uuid.uuid4()).upper(), "title": "Only section", "seconds": 600,
                        "script": text}]}
    with open(os.path.join(folder, "scripts.json"), "w", encoding="utf-8") as file:
        json.dump([script], file)


def private_environment(home, display, bus=None):
    env = dict(os.environ)
    for name in ("data", "config", "runtime", "cache"):
        os.makedirs(os.path.join(home, name), mode=0o700, exist_ok=True)
    env.update(DISPLAY=display, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), QT_QPA_PLATFORM="xcb")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    if bus:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus
    return env


def start_session_bus():
    """A private session bus, so that the program publishes its media player as on a desktop."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, text=True)
    return bus, bus.stdout.readline().strip()


def window_of(pid, env):
    """The X window of the process, once it is mapped."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.1)
    raise SystemExit("the window did not appear")


class Usage:
    """What each of the measured processes used over a stretch: CPU seconds, and wakes by thread id."""

    def __init__(self, cpu, wakes):
        self.cpu = cpu
        self.wakes = wakes

    def __getitem__(self, i):
        return self.cpu[i]

    def __iter__(self):
        return iter(self.cpu)


def cpu_seconds(pids, seconds):
    """CPU seconds each of the processes uses over the next `seconds`, and the wakes of each thread of the
    first. Threads are followed while they run, so that one ending (an idle pool thread, say) takes none
    of the time already counted with it. Polling /proc wakes only this script."""
    first = [thread_schedstats(pid) for pid in pids]
    if None in first:
        raise SystemExit("a measured process ended")
    last = [dict(stats) for stats in first]
    deadline = time.monotonic() + seconds
    while (left := deadline - time.monotonic()) > 0:
        time.sleep(min(0.2, left))
        for pid, seen in zip(pids, last):
            now = thread_schedstats(pid)
            if now is None:
                raise SystemExit("a measured process ended")
            seen.update(now)
    cpu = [sum(ns - start.get(tid, (0, 0))[0] for tid, (ns, _) in end.items()) / 1e9
           for start, end in zip(first, last)]
    wakes = {tid: runs - first[0].get(tid, (0, 0))[1] for tid, (_, runs) in last[0].items()}
    return Usage(cpu, wakes)


def bar_pixels(log):
    """The progress bar's width in device pixels, as the program last logged it; None before it did."""
    found = None
    try:
        with open(log, encoding="utf-8", errors="replace") as file:
            for line in file:
                match = re.search(r"a view draws (\d+) progress steps", line)
                if match:
                    found = int(match.group(1))
    except OSError:
        pass
    return found


def size_bar(window, log, env):
    """Resizes the window until its progress bar is BAR_PIXELS wide; the bar takes every extra pixel."""
    for _ in range(5):
        deadline = time.monotonic() + 10
        while (pixels := bar_pixels(log)) is None and time.monotonic() < deadline:
            time.sleep(0.1)
        if pixels is None:
            raise SystemExit("the program did not log its progress bar's width")
        if pixels == BAR_PIXELS:
            return
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env, check=True,
                                  capture_output=True, text=True).stdout
        size = dict(line.split("=") for line in geometry.split())
        width = int(size["WIDTH"]) + BAR_PIXELS - pixels
        subprocess.run(["xdotool", "windowsize", "--sync", window, str(width), size["HEIGHT"]], env=env,
                       check=True)
        time.sleep(0.5)
    raise SystemExit(f"could not make the progress bar {BAR_PIXELS} pixels wide")


def measure_program(program, server, display, seconds, start_key, arguments=(), bus=None, viewer=False,
                    stage=None):
    """Gives (idle, counting) usage of `program` plus the server; without `start_key` it counts from the
    start and idle is not measured. The program's window is sized for a 600-pixel bar first. With `viewer`
    a headless browser shows its viewer page; with `stage` ("plain" or "guide") its stage view is open."""
    with tempfile.TemporaryDirectory(prefix="pacewell-bench-") as home:
        env = private_environment(home, display, bus)
        seed_library(env["XDG_DATA_HOME"], 1500 if stage == "guide" else None)
        port = enable_viewer(env["XDG_CONFIG_HOME"]) if viewer else None
        if stage == "guide":
            enable_guide(env["XDG_CONFIG_HOME"])
        browser = None
        log = os.path.join(home, "stderr")
        if start_key:
            env["QT_LOGGING_RULES"] = "pacewell.clock.debug=true"
        with open(log, "w") as errors:
            process = subprocess.Popen([program, *arguments], env=env, stdout=subprocess.DEVNULL, stderr=errors)
        try:
            window = window_of(process.pid, env)
            if viewer:
                browser = open_page(env["XDG_CONFIG_HOME"], port, os.path.join(home, "chromium"))
            wait_until_idle(process.pid)
            pids = (process.pid, server.pid)
            if not start_key:
                return None, cpu_seconds(pids, seconds)
            size_bar(window, log, env)
            if stage:
                open_stage(program, env)
            wait_until_idle(process.pid)
            idle = cpu_seconds(pids, seconds)
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
            subprocess.run(["xdotool", "key", "--window", window, start_key], env=env, check=True)
            counting = cpu_seconds(pids, seconds)
            counting.names = thread_names(process.pid)
            return idle, counting
        finally:
            if browser:
                close_page(browser)
            end(process)


def one_run(app, naive, seconds, session_bus, viewer, stage):
    server, display = start_x_server("1920x1080" if stage else None)
    bus, address = start_session_bus() if session_bus else (None, None)
    try:
        _, naive_counting = measure_program(naive, server, display, seconds, None)
        _, waking = measure_program(naive, server, display, seconds, None, ("--wake-only",))
        idle, counting = measure_program(app, server, display, seconds, "space", bus=address, viewer=viewer,
                                         stage=stage)
    finally:
        if bus:
            bus.terminate()
            bus.wait()
        server.terminate()
        server.wait()
    return naive_counting, waking, idle, counting


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="build folder with app/pacewell and bench/naive_counting_window")
    parser.add_argument("--seconds", type=float, default=30, help="length of each measured stretch")
    parser.add_argument("--session-bus", action="store_true",
                        help="run the program on a private session bus, with its media player published")
    parser.add_argument("--viewer", action="store_true",
                        help="serve the viewer page, shown throughout by a headless chromium")
    parser.add_argument("--stage", action="store_true", help="show the stage view on a second screen throughout")
    parser.add_argument("--guide", action="store_true", help="with --stage: the reading guide on, over a long text")
    parser.add_argument("--runs", type=int, default=1, help="runs of the whole comparison (medians reported)")
    options = parser.parse_args()
    stage = ("guide" if options.guide else "plain") if options.stage else None
    app, naive = built_programs(options.build, "app/pacewell", "bench/naive_counting_window")

    ratios = {"waking": [], "counting": [], "idle": []}
    wakes = []
    for run in range(options.runs):
        load = os.getloadavg()[0]
        naive_counting, waking, idle, counting = one_run(app, naive, options.seconds, options.session_bus, options.viewer,
                                                         stage)
        base = max(sum(naive_counting), 1e-9)
        per_second = sum(counting.wakes.values()) / options.seconds
        ratios["waking"].append(sum(waking) / base)
        ratios["counting"].append(sum(counting) / base)
        ratios["idle"].append(sum(idle) / base)
        wakes.append(per_second)
        print(f"run {run + 1} (load {load:.1f}), over {options.seconds:.0f} s, CPU of the program + the X server:")
        print(f"  naive window counting  {sum(naive_counting):7.4f} s  ({naive_counting[0]:.4f} + {naive_counting[1]:.4f})"
              f"  wakes {sum(naive_counting.wakes.values()) / options.seconds:.1f}/s")
        print(f"  a 50 ms timer alone    {sum(waking):7.4f} s  ratio {ratios['waking'][-1]:5.3f}")
        print(f"  program idle           {sum(idle):7.4f} s  ({idle[0]:.4f} + {idle[1]:.4f})  ratio {ratios['idle'][-1]:5.3f}")
        print(f"  program counting       {sum(counting):7.4f} s  ({counting[0]:.4f} + {counting[1]:.4f})"
              f"  ratio {ratios['counting'][-1]:5.3f}")
        threads = sorted(((n / options.seconds, counting.names.get(tid, tid)) for tid, n in counting.wakes.items() if n),
                         reverse=True)
        print(f"  program wakes while counting: {per_second:.2f}/s  ("
              + ", ".join(f"{name} {rate:.2f}" for rate, name in threads) + ")", flush=True)

    median = {name: statistics.median(values) for name, values in ratios.items()}
    print(f"medians of {options.runs} run(s): counting {median['counting']:.3f} (target <= {COUNTING_TARGET}), "
          f"idle {median['idle']:.4f} (target <= {IDLE_TARGET}), a 50 ms timer alone {median['waking']:.3f}, "
          f"wakes {statistics.median(wakes):.2f}/s (bar {BAR_PIXELS} px over 600 s: about 1/s)")
    failed = median["counting"] > COUNTING_TARGET or median["idle"] > IDLE_TARGET
    print("targets " + ("MISSED" if failed else "met"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
