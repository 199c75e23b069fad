#!/usr/bin/env python3
"""Fails when the committed catalogues lag behind the code: runs tools/update-translations.sh over a copy of
translations/ and names every text the code has that the copy gained, and every German text left unfinished."""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

root = Path(sys.argv[1])
committed = root / "translations"


def messages(ts):
    """(context, source, comment) -> the message element, for every message of a .ts file."""
    found = {}
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"), message.findtext("comment") or "")] = message
    return found


def unfinished(message):
    translation = message.find("translation")
    return translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete")


problems = []
with tempfile.TemporaryDirectory() as scratch:
    for ts in committed.glob("pacewell_*.ts"):
        shutil.copy(ts, scratch)
    subprocess.run([str(root / "tools/update-translations.sh"), scratch], check=True)
    for updated in sorted(Path(scratch).glob("pacewell_*.ts")):
        before = messages(committed / updated.name)
        after = messages(updated)
        for key in after.keys() - before.keys():
            problems.append(f"{updated.name}: not in the catalogue: [{key[0]}] {key[1]!r}")
        if updated.name != "pacewell_en.ts":
            for key, message in after.items():
                if key in before and unfinished(message):
                    problems.append(f"{updated.name}: unfinished: [{key[0]}] {key[1]!r}")

for problem in problems:
    print(problem)
if problems:
    print("Run tools/update-translations.sh and translate the unfinished texts.")
    sys.exit(1)
print("The catalogues hold every text of the code.")
