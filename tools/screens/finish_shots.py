#!/usr/bin/env python3
"""Takes the finish pictures of docs/levels.md: the combo finish (value blocks and multipliers),
the combo finish with club gates on, the door finish beside them, and a pit on the track. Each
is a short crafted level (every level file of a copy of the assets replaced by it) that the
native game plays in a 540x960 window under xvfb-run from a data folder whose start value is
set, with a script that presses play and dumps where the picture is wanted.

usage: tools/screens/finish_shots.py [--binary PATH] [--out DIR]
Left out: the web build (the finishes draw the same there) and any randomness (seed 1).
"""
import argparse
import glob
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, ".."))
import level_gen as g  # noqa: E402

CREATE_SETTINGS = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT"
SCREEN = "-screen 0 540x960x24"

TRACK = [g.enemy(0.75, 10, 5), g.level_object("Finish", 0, 16)]
NO_REVIVE = {"Revive_Shown_Rate": 0}
# name: (finish, objects, settings, remote configuration, seconds after play). The start value
# is the start-count upgrade ("upgrade2_level" = value + 1); the club picture's number hits hard
# ("upgrade0_level", the bullet value) so it shoots its way up to the club gate.
SHOTS = {
    "finish-combo": ("combo", TRACK, {"upgrade2_level": 41}, NO_REVIVE, 4.5),
    "finish-club": ("combo", TRACK, {"upgrade2_level": 261, "upgrade0_level": 12},
                    {"Revive_Shown_Rate": 0, "LevelEndBlock_Gate_Status": True}, 9.0),
    "finish-doors": ("gates", TRACK, {"upgrade2_level": 41}, NO_REVIVE, 6.5),
    "pit": ("gates", [g.level_object("Pit", 0.75, 14), g.enemy(-0.75, 14, 3), g.level_object("Pit", -0.75, 26),
                      g.enemy(0.75, 26, 5), g.level_object("Finish", 0, 50)], {}, NO_REVIVE, 1.5),
}


def shoot(binary, out, name, finish, objects, settings, remote, seconds):
    work = tempfile.mkdtemp(prefix="finish_shots_")
    try:
        assets = os.path.join(work, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets, ignore=shutil.ignore_patterns("web"))
        text = g.level_text(objects, finish)
        for path in glob.glob(os.path.join(assets, "levels", "Level *.json")):
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        data = os.path.join(work, "data")
        os.makedirs(data)
        db = sqlite3.connect(os.path.join(data, "settings.db"))
        with db:
            db.execute(CREATE_SETTINGS)
            db.executemany("INSERT INTO settings(key, value) VALUES (?, ?)", sorted(settings.items()))
        db.close()
        with open(os.path.join(work, "remote.json"), "w", encoding="utf-8") as f:
            json.dump(remote, f)
        with open(os.path.join(work, "script.json"), "w", encoding="utf-8") as f:
            json.dump({"steps": [{"wait": 5}, {"tap": "buttonPlay"}, {"wait": seconds}, {"dump": "shot"},
                                 {"wait": 0.05}, {"quit": True}]}, f)
        picture = os.path.join(work, "native.png")
        subprocess.run(["xvfb-run", "-a", "-s", SCREEN, binary, "--seed", "1", "--data-dir", data, "--assets", assets,
                        "--remote-config", os.path.join(work, "remote.json"), "--script",
                        os.path.join(work, "script.json"), "--screenshot", picture],
                       env=dict(os.environ, ALSOFT_DRIVERS="null"), check=True, stdout=subprocess.DEVNULL)
        target = os.path.join(out, "native-%s.png" % name)
        shutil.copy(os.path.join(work, "native-shot.png"), target)
        subprocess.run([sys.executable, os.path.join(HERE, "png_squeeze.py"), target], check=True)
        print("wrote", os.path.relpath(target, ROOT))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description="Takes the finish pictures of docs/levels.md.")
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "app", "digitrunner"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, shot in SHOTS.items():
        shoot(args.binary, args.out, name, *shot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
