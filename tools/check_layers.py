#!/usr/bin/env python3
"""Fails when an #include goes against the layers of docs/architecture.md.

  engine/   includes only engine/ (and its own generated shaders/)
  game      core/ player/ level_objects/ economy/ ui/ ads_analytics/: engine/ and the game
            folders, never art/ or app/
  art/      engine/, the game folders and art/, never app/
  app/      anything but tests/ and bench/
Platform headers (GLFW, EGL, GLES, OpenAL, SQLite, Emscripten) only in engine/platform/, and
GLES also in engine/render/gl/, the renderer.

usage: tools/check_layers.py [--root DIR]     exit 1 and one line per wrong include
"""
import argparse
import os
import re
import sys

GAME = ("core", "player", "level_objects", "economy", "ui", "ads_analytics")
ALLOWED = {
    "engine": {"engine", "shaders"},
    **{folder: {"engine", *GAME} for folder in GAME},
    "art": {"engine", "art", *GAME},
    "app": {"engine", "app", "art", *GAME},
}
PLATFORM_HEADERS = re.compile(r"#include <(GLFW/|EGL/|GLES3/|AL/|sqlite3\.h|emscripten)")
GL_HEADERS = re.compile(r"#include <GLES3/")
PROJECT_INCLUDE = re.compile(r'#include "([a-z_]+)/')
SOURCE = re.compile(r".*\.(h|hpp|cpp|cc)$")


def problems_in(root, folder):
    found = []
    for dirpath, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if not SOURCE.match(name):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = PROJECT_INCLUDE.match(line.strip())
                    if match and match.group(1) not in ALLOWED[folder]:
                        found.append(f"{rel}:{number}: {folder}/ must not include {match.group(1)}/")
                    if PLATFORM_HEADERS.match(line.strip()):
                        in_platform = rel.startswith("engine/platform/")
                        in_renderer = rel.startswith("engine/render/gl/") and GL_HEADERS.match(line.strip())
                        if not (in_platform or in_renderer):
                            found.append(f"{rel}:{number}: platform header outside engine/platform/")
    return found


def main():
    parser = argparse.ArgumentParser(description="Checks the include layers.")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.normpath(args.root)
    found = []
    for folder in ALLOWED:
        found.extend(problems_in(root, folder))
    for problem in found:
        print("check_layers: " + problem)
    if found:
        print(f"check_layers: {len(found)} include(s) against docs/architecture.md")
        return 1
    print("check_layers: every include keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
