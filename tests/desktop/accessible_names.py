#!/usr/bin/python3
"""What a screen reader hears from Pacewell, read over the AT-SPI bus as Orca reads it.

Starts its own X server, accessibility bus and Pacewell (first run, the example script, in a temporary
home) and checks that the script chooser is a combo box named after the chosen script and labelled by
"Saved script", so that it reads as "Saved script, combo box, App Review recording". Run it inside a
D-Bus session of its own:  dbus-run-session -- python3 accessible_names.py PATH_TO_PACEWELL
"""
import os
import subprocess
import sys
import tempfile
import time

DEADLINE = 60  # seconds; a loaded machine starts the program slowly


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def start_x_server(work):
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        fail("Xvfb did not start")
    return server, ":" + display


def environment(work, display):
    env = dict(os.environ)
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "run")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    env.update(DISPLAY=display, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=runtime,
               QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANGUAGE="en", LANG="C.UTF-8")
    return env


def find_chooser(pyatspi):
    """The application's combo boxes with the names of what labels them, once it shows one."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "Pacewell":
            continue
        found = pyatspi.findAllDescendants(app, lambda node: node.getRoleName() == "combo box")
        for combo in found:
            labels = [relation.getTarget(i).name for relation in combo.getRelationSet()
                      if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                      for i in range(relation.getNTargets())]
            return combo.name, labels
    return None


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        server, display = start_x_server(work)
        env = environment(work, display)
        bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        pacewell = None
        try:
            time.sleep(0.5)
            import pyatspi
            pacewell = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            end = time.monotonic() + DEADLINE
            seen = None
            while time.monotonic() < end:
                seen = find_chooser(pyatspi)
                if seen and seen[0] == "App Review recording":
                    break
                time.sleep(0.2)
            if not seen:
                fail("no combo box of Pacewell on the accessibility bus")
            name, labels = seen
            if name != "App Review recording":
                fail("the chooser is named %r, not after the chosen script" % name)
            if labels != ["Saved script"]:
                fail("the chooser is labelled by %r, not by 'Saved script'" % labels)
            print("combo box %r labelled by %r" % (name, labels))
        finally:
            for process in (pacewell, bus, server):
                if process:
                    process.terminate()
                    try:
                        process.wait(10)
                    except subprocess.TimeoutExpired:
                        process.kill()


if __name__ == "__main__":
    main()
