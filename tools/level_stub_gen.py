#!/usr/bin/env python3
"""Writes the placeholder level files assets/levels/Level 0.json ... Level 140.json,
Bonus Level.json and Fight Level.json, so the level flow runs before the real level
generator exists. Each level is a row of "LevelMarker" posts on both sides of the track,
longer for later levels; every level but the first also holds the two objects the level
manager may switch on, a "CollectableItem" and a "ChestKey", both stored inactive.

Deterministic: the same script writes the same bytes (no randomness, sorted output).
Leaves out difficulty, enemies, gates and finish: that is the real generator's work.

usage: tools/level_stub_gen.py [output folder]   (default: assets/levels beside this script)
"""
import json
import os
import sys

LEVEL_COUNT = 141
TRACK_SIDE_X = 3.0        # markers stand just outside the track's edges
FIRST_MARKER_Z = 20.0
MARKER_SPACING_Z = 15.0
BASE_MARKER_ROWS = 4
LEVELS_PER_EXTRA_ROW = 20
COLLECTABLE_Z = 60.0
KEY_Z = 90.0

IDENTITY = [0, 0, 0, 1]


def placement(x, y, z):
    return {"LocalPosition": [x, y, z], "LocalRotation": IDENTITY, "LocalScale": [1, 1, 1]}


def level_object(template, x, z, active=True):
    return {
        "Object": template,
        "ActiveSelf": active,
        "ParametersJSON": "",
        "RootTransfrom": placement(x, 0, z),
        "ChildTransfrom": placement(0, 0.6, 0),
    }


def marker_rows(rows):
    objects = []
    for row in range(rows):
        z = FIRST_MARKER_Z + row * MARKER_SPACING_Z
        objects.append(level_object("LevelMarker", -TRACK_SIDE_X, z))
        objects.append(level_object("LevelMarker", TRACK_SIDE_X, z))
    return objects


def normal_level(index):
    objects = marker_rows(BASE_MARKER_ROWS + index // LEVELS_PER_EXTRA_ROW)
    if index > 0:
        objects.append(level_object("CollectableItem", 0, COLLECTABLE_Z, active=False))
        objects.append(level_object("ChestKey", 0, KEY_Z, active=False))
    return objects


def write_level(folder, name, objects):
    # One object per line: small files that diff well.
    lines = [json.dumps(o, separators=(", ", ": ")) for o in objects]
    body = ",\n    ".join(lines)
    text = '{"levelObjects": [\n    ' + body + "\n]}\n" if lines else '{"levelObjects": []}\n'
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "levels")
    os.makedirs(folder, exist_ok=True)
    for index in range(LEVEL_COUNT):
        write_level(folder, "Level %d" % index, normal_level(index))
    write_level(folder, "Bonus Level", marker_rows(BASE_MARKER_ROWS * 2))
    write_level(folder, "Fight Level", marker_rows(BASE_MARKER_ROWS))
    print("wrote %d levels to %s" % (LEVEL_COUNT + 2, os.path.normpath(folder)))


if __name__ == "__main__":
    main()
