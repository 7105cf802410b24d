#!/usr/bin/env python3
"""Writes the screenshot level (tools/screens/assets/levels/Level screens.json): a short track
that shows every kind of thing in the first seconds of play — two gifts, a pair of green gates,
an armoured number beside a kind one, a last pair and the finish. Built from the level
generator's own record builders so the records stay what the loader reads. Left out: anything
random, the collectable and the key (the screenshots do not need them)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import level_gen as g  # noqa: E402

LEFT, RIGHT = -0.75, 0.75
ROW_GAP = 9.0


def screens_level():
    z = 10.0
    objects = [g.enemy(LEFT, z, 3), g.enemy(RIGHT, z, 2)]
    z += ROW_GAP
    objects += [g.fire_rate_gate(LEFT, z, 10), g.range_gate(RIGHT, z, 20)]
    z += ROW_GAP
    # The armoured trap beside a kind number: the autopilot takes the kind lane.
    objects += [g.enemy(LEFT, z, 4), g.enemy(RIGHT, z, -60, armored_hits=6)]
    z += ROW_GAP
    objects += [g.enemy(LEFT, z, 5), g.enemy(RIGHT, z, 3)]
    finish_z = z + g.FINISH_GAP
    objects.append(g.level_object("Finish", 0, finish_z))
    objects.extend(g.side_markers(finish_z))
    return objects


def main():
    path = os.path.join(HERE, "assets", "levels", "Level screens.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(g.level_text(screens_level()))
    print(path)


if __name__ == "__main__":
    main()
