#!/usr/bin/env python3
"""Fails when a folder includes a project header it must not depend on: the targets link one way (core,
library, platform, then remote and the screens, then the application), and remote/ knows the window only
through the actions' interface."""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1])

# What each folder may include from the project, by folder, plus single headers allowed beyond that.
allowed = {
    "core": ({"core"}, set()),
    "library": ({"core", "library"}, set()),
    "platform": ({"core", "library", "platform"}, set()),
    "remote": ({"core", "library", "platform", "remote"}, {"ui/window/WindowCommands.h"}),
    "ui": ({"core", "library", "platform", "remote", "ui"}, set()),
}
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

problems = []
for folder, (folders, headers) in allowed.items():
    for source in sorted((root / folder).rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = include.match(line)
            if not match:
                continue
            header = match.group(1)
            top = header.split("/", 1)[0]
            if "/" in header and top not in folders and header not in headers:
                problems.append(f"{source.relative_to(root)}:{number}: includes {header}")

for problem in problems:
    print(problem)
if problems:
    print("These includes run against the direction the targets link in.")
    sys.exit(1)
print("Every folder includes only what it may depend on.")
