#!/usr/bin/python3
"""Checks the rough cut of a take with retakes, recorded by a real OBS, against the cut video itself.

Runs Pacewell on an X display of its own and Debian's OBS Studio on another, recording Pacewell's screen
(as tools/obs-chapter-check.py does). Plays a four-section script with two retakes (--retake 2 s into the
first section and 3 s into the second), stops the recording, then exports the rough cut through the window:
Script > Export rough cut..., with rendering on. In the cut rendered by FFmpeg, and in the MLT project
rendered by melt, the frame 0.5 s after each cut must show the kept attempt's section (its title and
"Section k of 4") with its full time still on the clock, and the frame 0.5 s before the clip's end the same
section near zero; the rendered length must equal the clips of the project, to the frame, and the clips
must be the kept attempts of the take file with their handles.

Usage: tools/obs-retake-check.py BUILD_FOLDER [--keep FOLDER]
Needs obs-studio, xvfb, xdotool, ffmpeg, melt, tesseract-ocr and python3-websockets. Takes about a minute.
Run it from a clean environment, e.g. env -i PATH=/usr/bin:/bin HOME=/tmp/x tools/obs-retake-check.py build.
"""

import argparse
import asyncio
import glob
import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("chapter_check", os.path.join(HERE, "obs-chapter-check.py"))
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

SECTIONS = check.SECTIONS  # Alpha, Bravo, Charlie, Delta: 6 s each
HANDLE = 0.3


async def record(session, obs_port, pacewell_display):
    obs = await check.capturing(obs_port, pacewell_display)

    async def at(seconds, start):
        await asyncio.sleep(max(0, start + seconds - time.monotonic()))

    await obs.request("StartRecord")
    started, _ = await obs.wait_for("STARTED")  # the cued script starts with the recording
    await at(2.0, started)
    session.remote("--retake")  # Alpha again: 2 s to 8 s
    await at(8 + 3.0, started)
    session.remote("--retake")  # Bravo again: 11 s to 17 s
    await at(17 + 12 + 1.5, started)  # Charlie and Delta, then the script is complete
    await obs.request("StopRecord")
    _, stopped = await obs.wait_for("STOPPED")
    await obs.ws.close()
    return stopped["outputPath"]


def keys(session, window, *names):
    """Presses keys in the shown window whose title begins with `window`."""
    env = dict(session.pacewell_env)
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + window], env=env,
                             capture_output=True, text=True).stdout.split()
    if windows:
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[-1]], env=env)
    subprocess.run(["xdotool", "key", "--delay", "120"] + list(names), env=env, check=True)


def screenshot(session, name):
    subprocess.run(["import", "-window", "root", os.path.join(session.folder, name + ".png")],
                   env=session.pacewell_env)


def export_rough_cut(session, videos):
    """Script > Export rough cut..., rendering on, then Export; the rendered file once it is there."""
    keys(session, "Pacewell", "alt+s")
    time.sleep(0.5)
    keys(session, "Pacewell", "Down", "Down", "Down", "Return")  # Edit, Delete, Export chapters, Export rough cut
    time.sleep(3)  # the sheet opens and reads the video
    screenshot(session, "sheet")
    # From Choose video: handles, clips, project, edit list, chapters, render.
    keys(session, "Export rough cut", *(["Tab"] * 6), "space")
    screenshot(session, "render-on")
    keys(session, "Export rough cut", "Return")
    for _ in range(240):
        rendered = [p for p in glob.glob(os.path.join(videos, "* rough cut.*"))
                    if os.path.splitext(p)[1] in (".mkv", ".mp4", ".mov")]
        if rendered:
            return rendered[0]
        time.sleep(0.5)
    sys.exit("no rendered cut in " + videos)


def clips_of(project):
    """The project's clips as (in, out) frames of the video, out exclusive, and its frame rate."""
    root = ET.parse(project).getroot()
    profile = root.find("profile")
    fps = int(profile.get("frame_rate_num")) / int(profile.get("frame_rate_den"))
    track = [p for p in root.findall("playlist") if p.get("id") == "playlist0"][0]
    return [(int(e.get("in")), int(e.get("out")) + 1) for e in track.findall("entry")], fps


def kept_attempts(takes_file):
    """The video places of each section's kept attempt in the newest take: the last one, unless one is kept."""
    take = json.loads(open(takes_file).read().splitlines()[-1])
    kept = {}
    for entry in take["entries"]:
        played = entry["leftAt"] - entry["enteredAt"] - entry["paused"]
        if played >= 0.001 and (entry.get("kept") or not kept.get(entry["section"], {}).get("kept")):
            kept[entry["section"]] = entry
    attempts = [sum(1 for e in take["entries"] if e["section"] == s) for s in range(len(SECTIONS))]
    return [(kept[s]["videoEnteredAt"], kept[s]["videoLeftAt"]) for s in sorted(kept)], attempts


def video_seconds(path):
    probe = json.loads(subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                       "-show_entries", "stream=nb_read_frames", "-of", "json", path],
                                      capture_output=True, text=True, check=True).stdout)
    return int(probe["streams"][0]["nb_read_frames"])


def check_cut(name, path, clips, fps, failures):
    frames = video_seconds(path)
    expected = sum(out - start for start, out in clips)
    print("%s: %d frames rendered, %d in the clips (%+d)" % (name, frames, expected, frames - expected))
    if abs(frames - expected) > 1:
        failures.append("%s lasts %d frames, the clips %d" % (name, frames, expected))
    position = 0
    print("  clip  cut at (s)  +0.5 s shows                       -0.5 s before its end")
    for index, (start, out) in enumerate(clips):
        cut = position / fps
        end = (position + out - start) / fps
        after = check.shows(path, cut + 0.5, index)
        # Tesseract reads the clock's zeros as letters now and then.
        clock = check.read_text(path, end - 0.5, check.CLOCK_BOX).replace(" ", "")
        before_end = check.read_text(path, end - 0.5, check.COUNTER_BOX), clock.translate(str.maketrans("OoQD", "0000"))
        title, length = SECTIONS[index]
        ok_after = all(after[0].values())
        ok_end = bool(re.search(r"Section\s*%d\s*of\s*4" % (index + 1), before_end[0])) and \
            before_end[1].endswith(("01", "00"))
        print("  %-5s %10.3f  %-34s %s" % (title, cut, ",".join(k for k, v in after[0].items() if v) or
                                           "(%s / %s)" % (after[1], after[2]),
                                           "yes (%s)" % before_end[1] if ok_end else "NO %r" % (before_end,)))
        if not ok_after:
            failures.append("%s: %s + 0.5 s shows %s (read %r, %r)" % (name, title, after[0], after[1], after[2]))
        if not ok_end:
            failures.append("%s: %s ends on %r" % (name, title, before_end))
        position += out - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--keep", help="a folder for the recording, the logs and the frames")
    options = parser.parse_args()
    for tool in ("obs", "Xvfb", "xdotool", "ffmpeg", "ffprobe", "melt", "tesseract"):
        if not shutil.which(tool):
            sys.exit("missing: " + tool)
    folder = options.keep or tempfile.mkdtemp(prefix="pacewell-retake-")
    os.makedirs(folder, exist_ok=True)
    session = check.Session(os.path.abspath(options.build), folder)
    failures = []
    try:
        pacewell_display = check.free_display(640)
        session.xvfb(pacewell_display, check.SCREEN)
        obs_display = check.free_display(int(pacewell_display[1:]) + 1)
        session.xvfb(obs_display, check.SCREEN)
        port = check.free_port()
        videos = os.path.join(folder, "videos")
        os.makedirs(videos)
        session.start_obs(obs_display, port, videos)
        session.start_pacewell(pacewell_display, port)
        video = asyncio.get_event_loop().run_until_complete(record(session, port, pacewell_display))
        time.sleep(2)  # the take ends as the recording stops, and is written
        rendered = export_rough_cut(session, videos)
        project = os.path.splitext(rendered)[0] + ".mlt"
        clips, fps = clips_of(project)
        takes = os.path.join(session.pacewell_env["XDG_DATA_HOME"], "Pacewell/takes.jsonl")
        kept, attempts = kept_attempts(takes)
        print("video: %s\nattempts per section: %s" % (video, attempts))
        if attempts != [2, 2, 1, 1]:
            failures.append("attempts per section: %s, not [2, 2, 1, 1]" % attempts)
        print("kept attempt in the video   clip in the project (s)")
        for (enter, leave), (start, out) in zip(kept, clips):
            print("  %7.3f - %7.3f       %7.3f - %7.3f" % (enter, leave, start / fps, out / fps))
                # A handle of up to 0.3 s on each side, less where the neighbouring clip begins or ends.
            frame = 1 / fps
            if not (enter - HANDLE - frame <= start / fps <= enter + frame and
                    leave - frame <= out / fps <= leave + HANDLE + frame):
                failures.append("clip %.3f-%.3f is not the kept attempt %.3f-%.3f with its handles" % (
                    start / fps, out / fps, enter, leave))
        for (_, out), (start, _) in zip(sorted(clips), sorted(clips)[1:]):
            if start < out:
                failures.append("clips overlap in the video at frame %d" % start)
        check_cut("FFmpeg's render", rendered, clips, fps, failures)
        melted = os.path.join(folder, "melted.mkv")
        subprocess.run(["melt", "-quiet", project, "-consumer", "avformat:" + melted, "vcodec=libx264",
                        "preset=ultrafast", "acodec=aac"], check=True, env={"PATH": "/usr/bin:/bin"})
        check_cut("melt's render of the project", melted, clips, fps, failures)
    finally:
        session.stop()
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        sys.exit(1)
    print("the rough cut shows every kept attempt where it should")


if __name__ == "__main__":
    main()
