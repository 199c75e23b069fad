#!/usr/bin/python3
"""Checks the chapters Pacewell writes beside an OBS recording against the video itself.

Runs Pacewell on an X display of its own and a real OBS Studio (Debian's, WebSocket protocol 5) on another,
recording Pacewell's screen. Plays a four-section script with a restart after a flub, a pause in Pacewell
only and a pause in OBS, stops the recording, muxes the .ffmetadata written beside the video into it, and
reads frames back with tesseract: at each chapter's start + 0.3 s the frame must show the new section
(its title, "Section k of 4", its full time), and 0.3 s before it the previous section. For each chapter
after the first it reports the offset between the chapter's start and the first frame that shows the
section: the target is within 100 ms.

Usage: tools/obs-chapter-check.py BUILD_FOLDER [--keep FOLDER]
Needs obs-studio, xvfb, ffmpeg, tesseract-ocr, imagemagick and python3-websockets. Takes about a minute.
Run it from a clean environment: OBS ignores HOME's settings when XDG_CONFIG_HOME is set (the script
clears the environment of the programs it starts).
"""

import argparse
import asyncio
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import uuid

import websockets

SECTIONS = [("Alpha", 6), ("Bravo", 6), ("Charlie", 6), ("Delta", 6)]
SCREEN = (1280, 720)
# Where the timer panel shows the section's title, its clock and its counter, in video pixels.
TITLE_BOX = (640, 118, 420, 48)
CLOCK_BOX = (640, 180, 420, 165)
COUNTER_BOX = (700, 405, 300, 36)


def free_display(start):
    n = start
    while os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
        n += 1
    return ":%d" % n


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Session:
    def __init__(self, build, folder):
        self.build = build
        self.folder = folder
        self.processes = []
        self.pacewell_env = {}

    def spawn(self, args, env, log):
        process = subprocess.Popen(args, env=env, stdout=open(log, "w"), stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()

    def xvfb(self, display, size):
        self.spawn(["Xvfb", display, "-screen", "0", "%dx%dx24" % size, "-nolisten", "tcp"],
                   {"PATH": "/usr/bin:/bin"}, os.path.join(self.folder, "xvfb%s.log" % display[1:]))
        for _ in range(50):
            if os.path.exists("/tmp/.X11-unix/X" + display[1:]):
                return
            time.sleep(0.1)
        sys.exit("Xvfb did not start on " + display)

    def start_obs(self, display, port, videos):
        home = os.path.join(self.folder, "obs-home")
        config = os.path.join(home, ".config/obs-studio")
        os.makedirs(os.path.join(config, "basic/profiles/Untitled"))
        run = os.path.join(self.folder, "obs-run")
        os.makedirs(run, mode=0o700)
        # FirstRun=true means the first run has happened: no set-up wizard.
        with open(os.path.join(config, "global.ini"), "w") as f:
            f.write("[General]\nFirstRun=true\nEnableAutoUpdates=false\nLastVersion=486539264\n\n"
                    "[Basic]\nProfile=Untitled\nProfileDir=Untitled\nSceneCollection=Untitled\n"
                    "SceneCollectionFile=Untitled\nConfigOnNewProfile=false\n\n"
                    "[OBSWebSocket]\nFirstLoad=false\nServerEnabled=true\nServerPort=%d\n"
                    "AlertsEnabled=false\nAuthRequired=false\n" % port)
        # Small-file quality, so that pausing really pauses the recording.
        with open(os.path.join(config, "basic/profiles/Untitled/basic.ini"), "w") as f:
            f.write("[General]\nName=Untitled\n\n[Output]\nMode=Simple\n\n[SimpleOutput]\nFilePath=%s\n"
                    "RecFormat2=mkv\nRecQuality=Small\nRecEncoder=x264\n\n[Video]\nBaseCX=%d\nBaseCY=%d\n"
                    "OutputCX=%d\nOutputCY=%d\nFPSCommon=30\n" % ((videos,) + SCREEN + SCREEN))
        self.spawn(["obs", "--disable-shutdown-check", "--minimize-to-tray"],
                   {"PATH": "/usr/bin:/bin", "DISPLAY": display, "HOME": home, "XDG_RUNTIME_DIR": run,
                    "LIBGL_ALWAYS_SOFTWARE": "1"}, os.path.join(self.folder, "obs.log"))

    def start_pacewell(self, display, port):
        home = os.path.join(self.folder, "pacewell-home")
        data = os.path.join(home, "data/Pacewell")
        config = os.path.join(home, "config/Pacewell")
        run = os.path.join(self.folder, "pacewell-run")
        os.makedirs(data)
        os.makedirs(config)
        os.makedirs(run, mode=0o700)
        script = {"id": str(uuid.uuid4()).upper(), "title": "Chapter check", "cues": [
            {"id": str(uuid.uuid4()).upper(), "title": title, "seconds": seconds, "script": "Say %s." % title}
            for title, seconds in SECTIONS]}
        with open(os.path.join(data, "scripts.json"), "w") as f:
            json.dump([script], f)
        with open(os.path.join(config, "Pacewell.conf"), "w") as f:
            f.write("[obs]\nenabled=true\nhost=127.0.0.1\nport=%d\nsaveChapters=true\n" % port)
        self.pacewell_env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
                             "XDG_CONFIG_HOME": os.path.join(home, "config"), "XDG_RUNTIME_DIR": run,
                             "DISPLAY": display, "QT_QPA_PLATFORM": "xcb"}
        self.spawn([self.pacewell()], self.pacewell_env, os.path.join(self.folder, "pacewell.log"))
        for _ in range(100):
            if "section 1 of 4" in self.remote("--status"):
                return
            time.sleep(0.2)
        sys.exit("Pacewell did not start; see " + os.path.join(self.folder, "pacewell.log"))

    def pacewell(self):
        return os.path.join(self.build, "app/pacewell")

    def remote(self, option):
        result = subprocess.run([self.pacewell(), option], env=self.pacewell_env, capture_output=True, text=True)
        return result.stdout


class Obs:
    """A WebSocket client of OBS that notes when each recording event arrived."""

    def __init__(self, port):
        self.port = port
        self.events = []
        self.answers = {}
        self.count = 0

    async def connect(self):
        for _ in range(120):
            try:
                self.ws = await websockets.connect("ws://127.0.0.1:%d" % self.port,
                                                   subprotocols=["obswebsocket.json"])
                break
            except OSError:
                await asyncio.sleep(0.5)
        else:
            sys.exit("OBS did not open its WebSocket port")
        await self.ws.recv()
        await self.ws.send(json.dumps({"op": 1, "d": {"rpcVersion": 1, "eventSubscriptions": 64}}))
        await self.ws.recv()
        self.reader = asyncio.ensure_future(self.read())

    async def read(self):
        async for text in self.ws:
            message = json.loads(text)
            if message["op"] == 5:
                self.events.append((time.monotonic(), message["d"]["eventData"]))
            elif message["op"] == 7:
                self.answers[message["d"]["requestId"]] = message["d"]

    async def request(self, kind, data=None):
        self.count += 1
        rid = "r%d" % self.count
        body = {"requestType": kind, "requestId": rid}
        if data:
            body["requestData"] = data
        await self.ws.send(json.dumps({"op": 6, "d": body}))
        while rid not in self.answers:
            await asyncio.sleep(0.01)
        return self.answers.pop(rid)

    async def wait_for(self, state):
        while True:
            for at, data in self.events:
                if data["outputState"] == "OBS_WEBSOCKET_OUTPUT_" + state:
                    return at, data
            await asyncio.sleep(0.02)


async def capturing(obs_port, pacewell_display):
    """A client of OBS whose scene shows Pacewell's screen, once Pacewell's link to OBS is up."""
    obs = Obs(obs_port)
    await obs.connect()
    scene = (await obs.request("GetCurrentProgramScene"))["responseData"]["currentProgramSceneName"]
    await obs.request("CreateInput", {"sceneName": scene, "inputName": "Pacewell", "inputKind": "xshm_input",
                                      "inputSettings": {"advanced": True, "server": pacewell_display,
                                                        "screen": 0}})
    await asyncio.sleep(3)  # the link from Pacewell to OBS comes up meanwhile
    return obs


async def record(session, obs_port, pacewell_display):
    obs = await capturing(obs_port, pacewell_display)

    async def at(seconds, start):
        await asyncio.sleep(max(0, start + seconds - time.monotonic()))

    await obs.request("StartRecord")
    started, _ = await obs.wait_for("STARTED")  # the cued script starts with the recording
    await at(2.5, started)
    session.remote("--restart")  # a flub: the first take ends, the script is cued again
    await at(4.0, started)
    session.remote("--toggle")
    second = time.monotonic()
    await at(8, second)  # 2 s into Bravo
    session.remote("--pause")  # in Pacewell only: the video runs on
    await at(11, second)
    session.remote("--toggle")
    await at(17, second)  # 2 s into Charlie
    await obs.request("PauseRecord")  # in OBS: the countdown pauses with it
    await at(20, second)
    await obs.request("ResumeRecord")
    await at(30 + 2, second)  # Delta ends the script at 30 s
    await obs.request("StopRecord")
    _, stopped = await obs.wait_for("STOPPED")
    await obs.ws.close()
    return stopped["outputPath"]


def crop(box):
    x, y, w, h = box
    return "crop=%d:%d:%d:%d,scale=iw*3:ih*3" % (w, h, x, y)


def read_text(video, seconds, box):
    image = tempfile.mktemp(suffix=".png")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-ss", "%.3f" % seconds, "-i", video, "-frames:v", "1",
                    "-vf", crop(box), image], check=True)
    text = subprocess.run(["tesseract", image, "-", "--psm", "7"], capture_output=True, text=True).stdout
    os.remove(image)
    return " ".join(text.split())


def shows(video, seconds, index):
    """What the frame at `seconds` shows of section `index` (0-based): its title, counter and full time."""
    title, length = SECTIONS[index]
    counter = read_text(video, seconds, COUNTER_BOX)
    clock = read_text(video, seconds, CLOCK_BOX).replace(" ", "")
    return {"title": title in read_text(video, seconds, TITLE_BOX),
            "counter": bool(re.search(r"Section\s*%d\s*of\s*4" % (index + 1), counter)),
            "full time": clock.endswith("%02d" % length)}, counter, clock


def first_frame_showing(video, start, index, folder):
    """The time of the first frame within half a second of `start` whose counter names section `index`."""
    frames = os.path.join(folder, "frames-%d" % index)
    os.makedirs(frames, exist_ok=True)
    log = subprocess.run(["ffmpeg", "-v", "info", "-y", "-i", video, "-vf",
                          "select='between(t,%.3f,%.3f)',showinfo,%s" % (start - 0.5, start + 0.5,
                                                                      crop(COUNTER_BOX)),
                          "-vsync", "0", os.path.join(frames, "%03d.png")], capture_output=True, text=True).stderr
    times = [float(t) for t in re.findall(r"pts_time:([0-9.]+)", log)]
    for number, at in enumerate(times, 1):
        text = subprocess.run(["tesseract", os.path.join(frames, "%03d.png" % number), "-", "--psm", "7"],
                              capture_output=True, text=True).stdout
        if re.search(r"Section\s*%d\s*of\s*4" % (index + 1), text):
            return at
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--keep", help="a folder for the recording, the logs and the frames")
    options = parser.parse_args()
    for tool in ("obs", "Xvfb", "ffmpeg", "ffprobe", "tesseract"):
        if not shutil.which(tool):
            sys.exit("missing: " + tool)
    folder = options.keep or tempfile.mkdtemp(prefix="pacewell-obs-")
    os.makedirs(folder, exist_ok=True)
    session = Session(os.path.abspath(options.build), folder)
    failures = []
    try:
        pacewell_display = free_display(610)
        session.xvfb(pacewell_display, SCREEN)
        obs_display = free_display(int(pacewell_display[1:]) + 1)
        session.xvfb(obs_display, SCREEN)
        port = free_port()
        videos = os.path.join(folder, "videos")
        os.makedirs(videos)
        session.start_obs(obs_display, port, videos)
        session.start_pacewell(pacewell_display, port)
        video = asyncio.get_event_loop().run_until_complete(record(session, port, pacewell_display))
        metadata = os.path.splitext(video)[0] + ".ffmetadata"
        for _ in range(50):
            if os.path.exists(metadata):
                break
            time.sleep(0.1)
        else:
            sys.exit("no chapters beside " + video)
        muxed = os.path.join(folder, "with-chapters.mkv")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", video, "-i", metadata, "-map", "0",
                        "-map_chapters", "1", "-c", "copy", muxed], check=True)
        chapters = json.loads(subprocess.run(["ffprobe", "-v", "error", "-show_chapters", "-of", "json", muxed],
                                             capture_output=True, text=True, check=True).stdout)["chapters"]
        titles = [c["tags"]["title"] for c in chapters]
        if titles != [title for title, _ in SECTIONS]:
            failures.append("chapters in the video: %s" % titles)
        print("chapter   start (s)  +0.3 s shows             -0.3 s shows previous  offset to first frame")
        for index, chapter in enumerate(chapters[:len(SECTIONS)]):
            start = float(chapter["start_time"])
            after, counter, clock = shows(muxed, start + 0.3, index)
            before = shows(muxed, start - 0.3, index - 1)[0]["counter"] if index else None
            first = first_frame_showing(muxed, start, index, folder) if index else None
            offset = None if first is None else (first - start) * 1000
            print("%-9s %9.3f  %-24s %-22s %s" % (
                SECTIONS[index][0], start, ",".join(k for k, v in after.items() if v) or "(%s / %s)" % (counter, clock),
                "-" if before is None else ("yes" if before else "NO"),
                "-" if index == 0 else ("not found" if offset is None else "%+.0f ms" % offset)))
            if not all(after.values()):
                failures.append("%s + 0.3 s: %s (read %r, %r)" % (SECTIONS[index][0], after, counter, clock))
            if before is False:
                failures.append("%s - 0.3 s does not show %s" % (SECTIONS[index][0], SECTIONS[index - 1][0]))
            if index and (offset is None or abs(offset) > 100):
                failures.append("%s: the section shows %s from the chapter's start" % (
                    SECTIONS[index][0], "nowhere near" if offset is None else "%+.0f ms" % offset))
        print("video: %s" % video)
    finally:
        session.stop()
    if failures:
        print("FAILED:\n  " + "\n  ".join(failures))
        sys.exit(1)
    print("all chapters match the video")


if __name__ == "__main__":
    main()
