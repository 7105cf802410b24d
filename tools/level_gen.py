#!/usr/bin/env python3
"""Writes the game's level files: assets/levels/Level 0.json ... Level 140.json, Bonus Level.json
and Fight Level.json, in the level loader's format (one placed object per line).

A level is a run of rows down the track (enemy numbers, gates, props, money) followed by the
finish section. Difficulty follows the order the game plays the files in (the built-in
"Level_Sort" list, read from core/remote_defaults.h), not the file number: early levels are
short and kind, later ones longer, with armoured and running enemies, red gates, stairs,
swaying gates and bigger negative values, and from level 21 choices beyond the trap's lane
(DEPTH_BANDS). Every row keeps a way through that a player with the upgrades the levels pay
for (expected_upgrade: its start value and its damage a shot, a shot every 0.3 s) can afford
at sight; the harder choices sit beside it.
Which row kinds a level may use comes from BANDS, a table by level number: a new kind of
object needs a builder in ROW_BUILDERS and a weight in the bands where it may appear.

Seeded: the same seed writes the same bytes. --check compares instead of writing and exits 1
when a file on disk differs (or is missing, or is a level file this script would not write).

Rails, walls, mortars, caged numbers and jumper gates come in from the middle levels on, with
the room each needs around it (docs/levels.md). A row kind still waiting for its template or
for the autopilot that checks the levels goes in LATER_KINDS.

usage: tools/level_gen.py [--seed N] [--out DIR] [--check] [--without KIND ...]
"""
import argparse
import json
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
DEFAULT_OUT = os.path.join(ROOT, "assets", "levels")
REMOTE_DEFAULTS = os.path.join(ROOT, "core", "remote_defaults.h")

DEFAULT_SEED = 20261223
LEVEL_COUNT = 141

# --- the track (docs/tuning.md) ---
LANES = (-0.75, 0.75)          # two lanes of 1.5 on a track 3 wide
TRACK_SIDE_X = 3.0             # side posts stand outside the track
RUN_SPEED = 3.0                # units a second
SHOT_REACH = 14.4              # a shot lives 1.5 s at 10 units/s, fired 0.6 ahead
START_FIRE_RATE = 0.3          # seconds between shots, new player
START_BULLET = 1
FIRST_ROW_Z = 18.0             # a full shot window (about 15) before the first row
FINISH_GAP = 14.0              # free run between the last row and the finish line
MARKER_SPACING_Z = 20.0
# The new player lands fewer hits than the straight-line count (steering off a lane, shots spent
# on gates): its expected value, which later kind numbers take a share of, counts this share.
HIT_SHARE = 0.45
BEST_FIRE_RATE = 0.1             # a player who shot the fire-rate gates up on the way

IDENTITY = [0, 0, 0, 1]
FACING_PLAYER = [0, 1, 0, 0]   # half a turn about y: a runner runs down the track towards the player

# Power types of the gate record.
FIRERATE, RANGE, FINISHGATE, JUMPERGATE, STAIRGATE, ROLLGATE, MERGEGATE = range(7)

# Templates that exist today that levels may place (art/*_templates.cpp).
TEMPLATES = {
    "EnemyNumber", "EnemyNumberRunning", "EnemyNumberShield", "FireRateGate", "RangeGate",
    "StairGate", "MoneyPiece", "Finish", "CollectableItem", "ChestKey", "LevelMarker",
    "Pipe", "InGameJumper", "JumperPlatform", "JumperGate", "RollGate", "MergeGate", "SmallEnemyNumber",
    "Mortar", "InGameBlock", "EnemyMux", "EnemyMuxRunning", "Deadzone", "Pit", "Rail", "Wall",
    "BonusBarrier", "BonusFinish", "FightArena", "FakePlayer",
    "EnemyNumberSmall", "EnemyNumberFinishLine", "EnemyMuxFinishLine", "FinishGate", "VelocityChanger", "Ground",
}

# Kinds of row waiting for their templates or for the autopilot that checks the levels; add a
# builder and a band weight when they come (docs/levels.md).
LATER_KINDS = ()

# Row kinds allowed from a level number (1-based, the number the player sees) on, by weight.
# The last band whose first level is reached applies.
BANDS = (
    (1, {"enemy_pair": 3, "enemy_single": 2, "gate_pair": 2, "money": 1}),
    (6, {"enemy_pair": 4, "enemy_single": 2, "gate_pair": 2, "red_gate_pair": 1, "money": 1, "runner": 1}),
    (16, {"enemy_pair": 4, "enemy_single": 1, "gate_pair": 2, "red_gate_pair": 2, "money": 1, "runner": 1,
          "shield": 2}),
    (11, {"enemy_pair": 4, "enemy_single": 2, "gate_pair": 2, "red_gate_pair": 1, "money": 1, "runner": 1,
          "jumper_pad": 1, "multiplier_enemy": 1}),
    (16, {"enemy_pair": 4, "enemy_single": 1, "gate_pair": 2, "red_gate_pair": 2, "money": 1, "runner": 1,
          "shield": 2, "jumper_pad": 1, "multiplier_enemy": 1, "pipe": 1, "merge": 1}),
    (21, {"enemy_pair": 4, "enemy_single": 1, "gate_pair": 2, "red_gate_pair": 2, "money": 1, "runner": 1,
          "shield": 2, "jumper_pad": 1, "multiplier_enemy": 1, "pipe": 1, "merge": 1, "roll": 1}),
    (26, {"enemy_pair": 4, "enemy_single": 1, "gate_pair": 2, "red_gate_pair": 2, "money": 1, "runner": 2,
          "shield": 2, "stairs": 1, "jumper_pad": 1, "multiplier_enemy": 1, "pipe": 1, "merge": 1, "roll": 1,
          "dead_zone": 1, "rail": 1, "wall": 1}),
    (31, {"enemy_pair": 4, "enemy_single": 1, "gate_pair": 2, "red_gate_pair": 2, "money": 1, "runner": 2,
          "shield": 2, "stairs": 1, "jumper_pad": 1, "multiplier_enemy": 1, "pipe": 1, "merge": 1, "roll": 1,
          "dead_zone": 1, "rail": 1, "wall": 1, "divisor": 1}),
    (41, {"enemy_pair": 5, "enemy_single": 1, "gate_pair": 2, "red_gate_pair": 2, "money": 1, "runner": 2,
          "shield": 3, "stairs": 1, "moving_gate": 1, "jumper_pad": 1, "multiplier_enemy": 2, "pipe": 1,
          "merge": 1, "roll": 1, "dead_zone": 1, "rail": 1, "wall": 1, "mortar": 1, "ingame_block": 1,
          "jumper_gate": 1, "divisor": 1}),
    (46, {"enemy_pair": 5, "enemy_single": 1, "gate_pair": 2, "red_gate_pair": 2, "money": 1, "runner": 2,
          "shield": 3, "stairs": 1, "moving_gate": 1, "jumper_pad": 1, "multiplier_enemy": 2, "pipe": 1,
          "merge": 1, "roll": 1, "dead_zone": 1, "rail": 1, "wall": 1, "mortar": 1, "ingame_block": 1,
          "jumper_gate": 1, "divisor": 1, "value_gate": 1}),
    (81, {"enemy_pair": 5, "gate_pair": 2, "red_gate_pair": 3, "money": 1, "runner": 2, "shield": 3,
          "stairs": 1, "moving_gate": 2, "jumper_pad": 1, "multiplier_enemy": 2, "pipe": 1, "merge": 1,
          "roll": 1, "dead_zone": 1, "rail": 1, "wall": 1, "mortar": 1, "ingame_block": 1, "jumper_gate": 1,
          "divisor": 1, "value_gate": 1}),
)

# The finish each level ends in (the level file's "finish"): the gate stages, whose doors the
# value opens, for the first levels; then the combo finish, where the number shoots its way
# through value blocks and multipliers, on every other level, so both come round often.
COMBO_FINISH_FROM = 3


def finish_for(number):
    """"combo" or "gates" for the level played as `number` (1-based)."""
    return "combo" if number >= COMBO_FINISH_FROM and number % 2 == 1 else "gates"


# Curve by difficulty d in [0, 1] (0 the first level played, 1 the last).
MIN_ROWS, EXTRA_ROWS = 5, 14      # rows: MIN_ROWS + EXTRA_ROWS·d, plus up to two
ROW_GAP_EASY, ROW_GAP_HARD = 13.0, 8.0
BAD_EXTRA_EASY, BAD_EXTRA_HARD = 4, 120   # how far past affordable the wrong lane lies
FIRST_TRAP_LEVEL = 6
TAKE_EASY, TAKE_HARD = 0.0, 0.5           # share of the held value a kind number may take
SHIELD_HITS_EASY, SHIELD_HITS_HARD = 6, 14
RED_GATE_EASY, RED_GATE_HARD = -5, -25
TRAP_SHARE_EASY, TRAP_SHARE_HARD = 0.3, 1.0  # rows whose other lane is a trap (from FIRST_TRAP_LEVEL)
GAIN_LOW_HARD, GAIN_HIGH_HARD = 6, 25        # a kind number's gain at d = 1 (1-3 at d = 0)


def level_sort():
    """The play order: 1-based file numbers, as the game's built-in Level_Sort default."""
    with open(REMOTE_DEFAULTS, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r'ListParam\s+Level_Sort\s*\{\s*"Level_Sort",((?:\s*"[^"]*")+)\s*\}', text)
    if not match:
        sys.exit("level_gen: no Level_Sort default in " + REMOTE_DEFAULTS)
    joined = "".join(re.findall(r'"([^"]*)"', match.group(1)))
    order = [int(n) for n in joined.split("*") if n.strip()]
    if sorted(order) != list(range(1, LEVEL_COUNT + 1)):
        sys.exit("level_gen: Level_Sort is not a permutation of 1..%d" % LEVEL_COUNT)
    return order


# --- level objects ---

def placement(x, y, z, rotation=IDENTITY):
    return {"LocalPosition": [round(x, 3), round(y, 3), round(z, 3)], "LocalRotation": rotation,
            "LocalScale": [1, 1, 1]}


def level_object(template, x, z, params=None, active=True, child=None, rotation=IDENTITY):
    assert template in TEMPLATES, template
    return {
        "Object": template,
        "ActiveSelf": active,
        "ParametersJSON": json.dumps(params, separators=(",", ":")) if params else "",
        "RootTransfrom": placement(x, 0, z, rotation),
        "ChildTransfrom": child if child is not None else placement(0, 0, 0),
    }


def enemy(x, z, value, armored_hits=0):
    params = {"myValue": int(value), "canMove": False, "isArmored": armored_hits > 0,
              "hitRequiredToBreakShield": int(armored_hits)}
    return level_object("EnemyNumberShield" if armored_hits > 0 else "EnemyNumber", x, z, params)


def small_gift(b, x, z, value):
    """The other lane's small gift: from SMALL_GIFTS_FROM on drawn at three quarters of a number's
    size, so the big kind number beside it reads as the one to take."""
    if b.number < SMALL_GIFTS_FROM:
        return enemy(x, z, value)
    return level_object("EnemyNumberSmall", x, z, {"myValue": int(value), "canMove": False, "isSmallNumber": True})


def runner(x, z, value):
    # The child (the enemy itself) faces the player, so its run comes down the track.
    params = {"myValue": int(value), "canMove": True}
    return level_object("EnemyNumberRunning", x, z, params, child=placement(0, 0, 0, FACING_PLAYER))


def gate(template, lane_x, z, record):
    # The root stands on the track's centre line, the holder (first child) in its lane.
    return level_object(template, 0, z, record, child=placement(lane_x, 0, 0))


def fire_rate_gate(lane_x, z, amount, moving=False):
    record = {"myPowerType": FIRERATE, "fireRateGateValue": amount, "IsMoveable": moving,
              "moveClamp": LANES[1] if moving else 0}
    return gate("FireRateGate", lane_x, z, record)


def range_gate(lane_x, z, amount, moving=False):
    record = {"myPowerType": RANGE, "rangeGateValue": amount, "IsMoveable": moving,
              "moveClamp": LANES[1] if moving else 0}
    return gate("RangeGate", lane_x, z, record)


def stair_gate(lane_x, z, hits):
    return gate("StairGate", lane_x, z, {"myPowerType": STAIRGATE, "stairGateValue": int(hits)})


def money_stack(x, z, count):
    return [level_object("MoneyPiece", x, z + 0.6 * i) for i in range(count)]


# --- the new player's path, as the generator expects it to go ---

# The upgrades a player who buys them with the money the levels pay holds at a level: the
# balance report's autopilot (docs/balance/curve.json), as (level number, displayed upgrade
# level) points in between which it rises evenly. The generator counts only CURVE_SHARE of the
# steps, so a player a little behind that curve still finds its way.
UPGRADE_CURVE = ((1, 1), (11, 3), (31, 5), (61, 7), (101, 9), (141, 11))
CURVE_SHARE = 0.7
START_COUNT_STEP = 10              # start value a step (StartCount_Upgrade_Increase_Value)


def expected_upgrade(number):
    """The displayed upgrade level the generator counts on at the level played as `number`."""
    points = UPGRADE_CURVE
    level = points[-1][1]
    for (n0, u0), (n1, u1) in zip(points, points[1:]):
        if n0 <= number <= n1:
            level = u0 + (u1 - u0) * (number - n0) / (n1 - n0)
            break
    return 1 + int(CURVE_SHARE * (level - 1))


class Runner:
    """A player on the kind path, as the generator expects it: `value` with few hits (the
    guarantee), `best` with many (what a player with shot-up gates may hold). It starts with
    the start value and shoots with the bullets of its upgrades (expected_upgrade)."""

    def __init__(self, upgrade=1):
        self.value = START_COUNT_STEP * (upgrade - 1)
        self.best = self.value
        self.fire_rate = START_FIRE_RATE
        self.bullet = START_BULLET + upgrade - 1

    def hits(self, gap):
        window = min(gap, SHOT_REACH) / RUN_SPEED
        return int(HIT_SHARE * window / self.fire_rate) * self.bullet

    def best_hits(self, gap):
        window = min(gap, SHOT_REACH) / RUN_SPEED
        return int(window / BEST_FIRE_RATE) * self.bullet

    def collect(self, value, gap):
        self.value += value + self.hits(gap)
        self.best += value + self.best_hits(gap)


def lerp(a, b, d):
    return a + (b - a) * d


class LevelBuilder:
    def __init__(self, rng, d, number):
        self.rng = rng
        self.d = d
        self.number = number
        self.objects = []
        self.player = Runner(expected_upgrade(number))
        self.gap = lerp(ROW_GAP_EASY, ROW_GAP_HARD, d)
        self.extra_gap = 0.0  # a row that throws the player ahead asks for room before the next

    def trap_here(self):
        """Whether the other lane of a row holds a trap: never in the first levels, then more
        and more often."""
        return self.number >= FIRST_TRAP_LEVEL and self.rng.random() < lerp(TRAP_SHARE_EASY, TRAP_SHARE_HARD, self.d)

    def kind_value(self, gap):
        """A value on the kind path: affordable at sight (the player keeps at least 1 without
        a single hit), so every shot on it is profit; later levels let it take a share of what
        the player is expected to hold, so values stay in check."""
        gain = self.rng.randint(1 + int((GAIN_LOW_HARD - 1) * self.d), 3 + int((GAIN_HIGH_HARD - 3) * self.d))
        take = int(max(self.player.value, 0) * lerp(TAKE_EASY, TAKE_HARD, self.d) * self.rng.random())
        return gain - take

    def bad_value(self, gap):
        """A value even a well-armed player cannot afford."""
        extra = int(lerp(BAD_EXTRA_EASY, BAD_EXTRA_HARD, self.d))
        return -(max(self.player.best, 0) + self.player.best_hits(gap) + self.rng.randint(extra // 2 + 1, extra + 1))

    def collect(self, value, gap):
        self.player.collect(value, gap)

    def lanes(self):
        kind = self.rng.randrange(2)
        return LANES[kind], LANES[1 - kind]


def row_enemy_pair(b, z, gap):
    kind_x, other_x = b.lanes()
    kind = b.kind_value(gap)
    b.objects.append(enemy(kind_x, z, kind))
    # In the first levels the other lane is a smaller gift; then more and more often a trap.
    if b.trap_here():
        b.objects.append(enemy(other_x, z, b.bad_value(gap)))
    else:
        b.objects.append(small_gift(b, other_x, z, b.rng.randint(1, 4)))
    b.collect(kind, gap)


def row_enemy_single(b, z, gap):
    kind_x, _ = b.lanes()
    value = b.kind_value(gap) if b.rng.random() < 0.5 else b.rng.randint(2, 6 + int(10 * b.d))
    b.objects.append(enemy(kind_x, z, value))
    b.collect(value, gap)


def row_gate_pair(b, z, gap):
    fire_x, range_x = b.lanes()
    amount = b.rng.choice((5, 10, 10, 15))
    b.objects.append(fire_rate_gate(fire_x, z, amount))
    b.objects.append(range_gate(range_x, z, b.rng.choice((10, 20, 30))))


def row_red_gate_pair(b, z, gap):
    good_x, red_x = b.lanes()
    amount = b.rng.choice((5, 10))
    red = int(lerp(RED_GATE_EASY, RED_GATE_HARD, b.d)) - b.rng.randint(0, 5)
    if b.rng.randrange(2):
        b.objects.append(fire_rate_gate(good_x, z, amount))
        b.objects.append(fire_rate_gate(red_x, z, red))
    else:
        b.objects.append(range_gate(good_x, z, amount * 2))
        b.objects.append(range_gate(red_x, z, red))


def row_money(b, z, gap):
    x, _ = b.lanes()
    b.objects.extend(money_stack(x, z, 3 + int(3 * b.d)))


RUNNER_SPEED = 1.5  # on average: 60 units in 40 s from the start of play, fast at first
RUNNER_DISTANCE, RUNNER_SECONDS = 60.0, 40.0


def runner_meeting_z(z):
    """Where a runner starting at z meets the player: its run eases out (the tween library's
    default), so it covers twice its average speed at first."""
    t = 0.0
    while t < RUNNER_SECONDS:
        left = 1.0 - t / RUNNER_SECONDS
        if RUN_SPEED * t >= z - RUNNER_DISTANCE * (1.0 - left * left):
            return RUN_SPEED * t
        t += 0.05
    return z - RUNNER_DISTANCE


RUNNER_PIPE_SLACK = 15.0  # a ride is faster than a run: a runner meets the rider sooner than counted


def meets_on_track_edge(b, z):
    """Whether a runner starting at z meets the player along a rail, wall or pipe placed earlier:
    a rider's root box takes whatever passes the centre line, and a held player cannot dodge."""
    meet = runner_meeting_z(z)
    spans = {"Rail": RAIL_LENGTH, "Wall": WALL_LENGTH, "Pipe": PIPE_RIDE_AND_GLIDE + RUNNER_PIPE_SLACK}
    for o in b.objects:
        if o["Object"] in spans:
            start = o["RootTransfrom"]["LocalPosition"][2]
            if start - 2.0 <= meet <= start + spans[o["Object"]] + 2.0:
                return True
    return False


RUNNER_CLEAR = 6.5  # units about a runner's meeting point free in the lane the player must hold


def meets_at_another_row(b, z, kind_x):
    """Whether a runner starting at z meets the player where an earlier row holds something in
    the kind runner's lane (a trap, a pit, a wall, a gate): with the trap runner in the other
    lane there would be no way through."""
    meet = runner_meeting_z(z)
    for o in b.objects:
        if o["Object"] in ("LevelMarker", "MoneyPiece"):
            continue
        root = o["RootTransfrom"]["LocalPosition"]
        x = root[0] if root[0] != 0 else o["ChildTransfrom"]["LocalPosition"][0]
        if (x == 0 or x == kind_x) and abs(root[2] - meet) < RUNNER_CLEAR:
            return True
    return False


def row_runner(b, z, gap):
    # Runners close in at 4.5 units a second: a shorter window to shoot them. Where they would
    # meet the player on a rail, along a wall or at another row, the row is a plain pair instead.
    kind_x, other_x = b.lanes()
    if meets_on_track_edge(b, z) or meets_on_track_edge(b, z + 2) or meets_at_another_row(b, z + 2, kind_x):
        row_enemy_pair(b, z, gap)
        return
    short_gap = gap * RUN_SPEED / (RUN_SPEED + RUNNER_SPEED)
    value = b.kind_value(short_gap)
    b.objects.append(runner(kind_x, z, value))
    if b.rng.random() < b.d:
        b.objects.append(runner(other_x, z + 2, b.bad_value(short_gap)))
    b.collect(value, short_gap)


def row_shield(b, z, gap):
    # Armour guards the trap: it takes its first hits away from shooting the trap up. The kind
    # lane beside it is a plain number.
    kind_x, other_x = b.lanes()
    shield_hits = int(lerp(SHIELD_HITS_EASY, SHIELD_HITS_HARD, b.d))
    value = b.kind_value(gap)
    b.objects.append(enemy(kind_x, z, value))
    b.objects.append(enemy(other_x, z, b.bad_value(gap), armored_hits=shield_hits))
    b.collect(value, gap)


def row_stairs(b, z, gap):
    stair_x, other_x = b.lanes()
    b.objects.append(stair_gate(stair_x, z, b.rng.randint(4, 8)))
    b.objects.append(range_gate(other_x, z, b.rng.choice((10, 20))))


def row_moving_gate(b, z, gap):
    if b.rng.random() < 0.5:
        b.objects.append(fire_rate_gate(0, z, b.rng.choice((5, 10)), moving=True))
    else:
        b.objects.append(range_gate(0, z, int(lerp(RED_GATE_EASY, RED_GATE_HARD, b.d)), moving=True))


# --- the props, special gates and extra enemies (art/prop_templates.h, art/enemy_extra_templates.h) ---

MUX_GOOD = (50, 100)              # x1.5, x2: percentages of a multiplier enemy
MUX_BAD = (-50, -100)             # /1.5, /2
SMALL_GIFTS_FROM = 11             # the other lane's small gifts are drawn small from here on
UPPER_GATES_FROM = 51             # an in-game jumper carries the number through an upper gate
UPPER_GATE_AFTER_PAD = 2.0        # in the air by then: the jump lasts 1.4 s, 4.2 units
VALUE_GATE_SHARE = 0.4            # of the value the kind path expects: most players pass
# The end of a level: numbers on the finish line that go as soon as shots bring them to zero
# (from FINISH_LINE_NUMBERS_FROM; one of them a divisor from FINISH_LINE_DIVISOR_FROM), a paved
# stretch to the line (from PAVED_FROM), a speed strip at the start (from START_STRIP_FROM) and,
# in levels that end at doors, a barrier that ends the shooting before them (from
# BARRIER_BEFORE_DOORS_FROM).
FINISH_LINE_NUMBERS_FROM = 36
FINISH_LINE_DIVISOR_FROM = 61
FINISH_LINE_BEFORE = 2.0          # units before the line: met before the finish begins
PAVED_FROM = 6
PAVED_LENGTH = 10.0
START_STRIP_FROM = 16
START_STRIP_Z = 6.0
BARRIER_BEFORE_DOORS_FROM = 21
BARRIER_BEFORE_LINE = 3.0
# The barrier stops the fire when the first shot reaches it: the last row must be behind the
# player by then, so the finish lies a shot's reach and a little further past the last object.
BARRIER_FINISH_GAP = SHOT_REACH + BARRIER_BEFORE_LINE + 2.0
FINISH_LINE_SHARE = 0.3           # at most this share of the expected value in a guard
TRACK_WIDTH = 3.0
PAVING_Y = 0.01                   # over the road's top, under everything standing on it
PAVING_THICKNESS = 0.02
SMALL_ENEMY_VALUE = 5
SMALL_FIELD_ROWS = 3              # small numbers before a merge gate, in both lanes
SMALL_FIELD_SPACING = 1.2
MORTAR_HITS, MORTAR_SMALL, MORTAR_REGULAR = 5, 2, 1
BLOCK_HITS_EASY, BLOCK_HITS_HARD = 5, 20
# The loader places the first child with ChildTransfrom: the mortar's base and the block's cage.
MORTAR_CHILD = placement(0, 0.3, 0)
BLOCK_CHILD = placement(0, 1.2, 0)
JUMPER_GATE_SHARE = 0.3           # of the value the kind path expects: the trampoline opens for most
# The trampoline behind a jumper gate throws the player 9.6 down its lane (art/gate_templates.cpp):
# the next row starts this much further on, so the landing leaves time to steer.
JUMPER_GATE_LANDING_ROOM = 8.0
# Rails and walls (art/track_edge_templates.h): a rail is 8 long, a wall 10.
RAIL_LENGTH = 8.0
WALL_LENGTH = 10.0
WALL_NUMBER_AT = 4.0              # the numbers along a wall stand this far past its start
EDGE_ROOM = 4.0                   # free run past a rail's bills or a wall's end before the next row
# A roll gate puts its finisher this far ahead (the gate's own rule); a pipe's ride ends 17 past
# its mouth and the glide out 20 further (art/prop_templates.h, the ride's rule). The finish
# line comes at least CARRIED_ROOM past either.
ROLL_FINISHER_AHEAD = 22.0
ROLL_FINISHER_ROOM = 6.0          # free road past the finisher before the next row
PIPE_RIDE_AND_GLIDE = 37.0
CARRIED_ROOM = 4.0


def row_pipe(b, z, gap):
    # The tube carries the rider on; the other lane is a gift.
    pipe_x, other_x = b.lanes()
    b.objects.append(level_object("Pipe", pipe_x, z))
    value = b.rng.randint(1, 4)
    b.objects.append(enemy(other_x, z, value))
    b.collect(value, gap)
    # The glide out is steered by nobody: the next row waits past where it sets the number down.
    b.extra_gap = max(0.0, PIPE_RIDE_AND_GLIDE + CARRIED_ROOM - b.gap)


def row_jumper_pad(b, z, gap):
    # A bounce in place, or a throw onto the landing 8 further on; money waits past either. From
    # UPPER_GATES_FROM a bounce in place carries the number through an upper gate in its lane,
    # the one kind of gate a jumping number takes.
    pad_x, _ = b.lanes()
    template = "InGameJumper" if b.rng.random() < 0.5 else "JumperPlatform"
    b.objects.append(level_object(template, pad_x, z))
    if template == "InGameJumper" and b.number >= UPPER_GATES_FROM:
        upper = {"myPowerType": FIRERATE, "fireRateGateValue": b.rng.choice((5, 10)), "IsMoveable": False,
                 "moveClamp": 0, "isUpperGate": True}
        b.objects.append(gate("FireRateGate", pad_x, z + UPPER_GATE_AFTER_PAD, upper))
    b.objects.extend(money_stack(pad_x, z + 9.0, 2))


def row_divisor(b, z, gap):
    # A divisor (/1.5 or /2) in one lane beside a kind number: shots raise it towards x1 and past.
    div_x, kind_x = b.lanes()
    b.objects.append(level_object("EnemyMux", div_x, z, {"myValue": b.rng.choice(MUX_BAD), "canMove": False}))
    value = b.kind_value(gap)
    b.objects.append(enemy(kind_x, z, value))
    b.collect(value, gap)


def row_value_gate(b, z, gap):
    # A finish gate on the track: only a value of at least its own gets through (a smaller one
    # ends the run), and money stacks wait behind it; the other lane holds a gift.
    gate_x, other_x = b.lanes()
    need = max(5, int(max(b.player.value, 0) * VALUE_GATE_SHARE))
    b.objects.append(gate("FinishGate", gate_x, z, {"myPowerType": FINISHGATE, "finishGateValue": need}))
    value = b.rng.randint(1, 4)
    b.objects.append(small_gift(b, other_x, z, value))
    b.collect(value, gap)


def row_jumper_gate(b, z, gap):
    # The trampoline behind the gate opens for a value the kind path reaches; a green gate beside.
    # One a level: the gate finds its trampoline by name.
    if any(o["Object"] == "JumperGate" for o in b.objects):
        row_gate_pair(b, z, gap)
        return
    jump_x, other_x = b.lanes()
    need = max(1, int(max(b.player.value, 0) * JUMPER_GATE_SHARE))
    b.objects.append(gate("JumperGate", jump_x, z, {"myPowerType": JUMPERGATE, "jumperGateValue": need}))
    b.objects.append(range_gate(other_x, z, b.rng.choice((10, 20))))
    b.extra_gap = JUMPER_GATE_LANDING_ROOM


def row_roll(b, z, gap):
    # The gate sets its own finisher across the track; a green gate beside.
    roll_x, other_x = b.lanes()
    b.objects.append(gate("RollGate", roll_x, z, {"myPowerType": ROLLGATE}))
    b.objects.append(fire_rate_gate(other_x, z, b.rng.choice((5, 10))))
    # The ball turns back at the finisher, in the other lane only: nothing stands in its way
    # before it, nor just past it, where a ball that cannot shoot would meet it.
    b.extra_gap = max(0.0, ROLL_FINISHER_AHEAD + ROLL_FINISHER_ROOM - b.gap)


def row_merge(b, z, gap):
    # Small numbers in both lanes join the stack; the merge gate adds them up.
    for i in range(SMALL_FIELD_ROWS):
        for x in LANES:
            b.objects.append(level_object("SmallEnemyNumber", x, z + SMALL_FIELD_SPACING * i,
                                          {"myValue": SMALL_ENEMY_VALUE}))
    merge_x, other_x = b.lanes()
    gate_z = z + SMALL_FIELD_SPACING * SMALL_FIELD_ROWS + 2.0
    b.objects.append(gate("MergeGate", merge_x, gate_z, {"myPowerType": MERGEGATE}))
    b.objects.append(range_gate(other_x, gate_z, b.rng.choice((10, 20))))


GUARD_TO_REWARD = 1.5             # the multiplier stands this close behind its guard
GUARD_SHARE_EASY, GUARD_SHARE_HARD = 0.2, 0.45   # of the expected value, the guard takes
ZIGZAG_STEP = 5.0                 # the second row of a zigzag, this far on
TRADE_GIFT_EASY, TRADE_GIFT_HARD = (3, 6), (13, 36)


def row_guarded_reward(b, z, gap):
    # A trap guarding a reward: in one lane a number that takes a share of the value, a x2 close
    # behind it; in the other a kind number. Worth going through for a player who holds enough,
    # and who steers for the multiplier.
    guard_x, kind_x = b.lanes()
    guard = -max(1, int(max(b.player.value, 0) * lerp(GUARD_SHARE_EASY, GUARD_SHARE_HARD, b.d)))
    b.objects.append(enemy(guard_x, z, guard))
    b.objects.append(level_object("EnemyMux", guard_x, z + GUARD_TO_REWARD, {"myValue": MUX_GOOD[1], "canMove": False}))
    kind = b.kind_value(gap)
    b.objects.append(enemy(kind_x, z, kind))
    b.collect(kind, gap)


def row_zigzag(b, z, gap):
    # Two rows close together, the kind lane swapping sides, a trap beside each: no time to
    # make up one's mind twice. Not where a pipe's ride or glide carries the number (too fast
    # to swap lanes): a plain pair then.
    if any(o["Object"] == "Pipe" and z - o["RootTransfrom"]["LocalPosition"][2] < PIPE_RIDE_AND_GLIDE + CARRIED_ROOM
           for o in b.objects):
        row_enemy_pair(b, z, gap)
        return
    first_x, second_x = b.lanes()
    for x, other_x, at, window in ((first_x, second_x, z, gap), (second_x, first_x, z + ZIGZAG_STEP, ZIGZAG_STEP)):
        kind = b.kind_value(window)
        b.objects.append(enemy(x, at, kind))
        b.objects.append(enemy(other_x, at, b.bad_value(window)))
        b.collect(kind, window)
    b.extra_gap = ZIGZAG_STEP


def row_gate_trade(b, z, gap):
    # Shots later or value now: a green fire-rate gate beside a big gift.
    gate_x, gift_x = b.lanes()
    b.objects.append(fire_rate_gate(gate_x, z, b.rng.choice((10, 15))))
    low = int(lerp(TRADE_GIFT_EASY[0], TRADE_GIFT_HARD[0], b.d))
    high = int(lerp(TRADE_GIFT_EASY[1], TRADE_GIFT_HARD[1], b.d))
    b.objects.append(enemy(gift_x, z, b.rng.randint(low, high)))
    b.collect(0, gap)


def placed(b, *templates):
    return any(o["Object"] in templates for o in b.objects)


def row_mortar(b, z, gap):
    # The mortar needs a few shots to fire its numbers; the kind lane beside it is a plain number.
    # Not after a roll gate (a rolling ball does not shoot, and may roll to the end) nor after a
    # stair or merge gate (the raised body's shots fly over a mortar this low): a plain pair then.
    if placed(b, "RollGate", "StairGate", "MergeGate"):
        row_enemy_pair(b, z, gap)
        return
    mortar_x, kind_x = b.lanes()
    params = {"hitRequiredToBlast": MORTAR_HITS, "smallNumberCount": MORTAR_SMALL,
              "regularNumberCount": MORTAR_REGULAR}
    b.objects.append(level_object("Mortar", mortar_x, z, params, child=MORTAR_CHILD))
    value = b.kind_value(gap)
    b.objects.append(enemy(kind_x, z, value))
    b.collect(value, gap)


def row_ingame_block(b, z, gap):
    # A cage to shoot open for a gift inside; the kind lane beside it is a plain number. Not
    # after a roll gate, whose ball does not shoot.
    if placed(b, "RollGate"):
        row_enemy_pair(b, z, gap)
        return
    block_x, kind_x = b.lanes()
    params = {"myValue": int(lerp(BLOCK_HITS_EASY, BLOCK_HITS_HARD, b.d)), "myNumberValue": b.rng.randint(3, 8)}
    b.objects.append(level_object("InGameBlock", block_x, z, params, child=BLOCK_CHILD))
    value = b.kind_value(gap)
    b.objects.append(enemy(kind_x, z, value))
    b.collect(value, gap)


def row_rail(b, z, gap):
    # A rail down one lane (the root on the centre line carries the deck, the first child the
    # rails); bills wait just past its end. While riding, the player's root box meets what stands
    # near the centre line, so the other lane holds only a small gift.
    rail_x, other_x = b.lanes()
    b.objects.append(level_object("Rail", 0, z, child=placement(rail_x, 0, 0)))
    b.objects.extend(money_stack(rail_x, z + RAIL_LENGTH + 1.0, 2))
    value = b.rng.randint(1, 4)
    b.objects.append(enemy(other_x, z, value))
    b.collect(value, gap)
    b.extra_gap = max(0.0, RAIL_LENGTH + EDGE_ROOM - b.gap)


def row_wall(b, z, gap):
    # A divider down the centre line holds the player in the lane it leans on: the choice is made
    # before the wall. A kind number along one side; a gift or, later, a trap along the other.
    kind_x, other_x = b.lanes()
    b.objects.append(level_object("Wall", 0, z))
    kind = b.kind_value(gap)
    b.objects.append(enemy(kind_x, z + WALL_NUMBER_AT, kind))
    if b.trap_here():
        b.objects.append(enemy(other_x, z + WALL_NUMBER_AT, b.bad_value(gap)))
    else:
        b.objects.append(enemy(other_x, z + WALL_NUMBER_AT, b.rng.randint(1, 4)))
    b.collect(kind, gap)
    b.extra_gap = max(0.0, WALL_LENGTH + EDGE_ROOM - b.gap)


def row_multiplier_enemy(b, z, gap):
    # A multiplier in the kind lane; the other lane a gift or, later, a trap.
    mux_x, other_x = b.lanes()
    template = "EnemyMuxRunning" if b.d > 0.3 and b.rng.random() < 0.5 else "EnemyMux"
    child = placement(0, 0, 0, FACING_PLAYER) if template == "EnemyMuxRunning" else None
    b.objects.append(level_object(template, mux_x, z, {"myValue": b.rng.choice(MUX_GOOD),
                                                       "canMove": template == "EnemyMuxRunning"}, child=child))
    if b.trap_here():
        b.objects.append(enemy(other_x, z, b.bad_value(gap)))
    else:
        b.objects.append(enemy(other_x, z, b.rng.randint(1, 4)))
    b.collect(0, gap)


def row_dead_zone(b, z, gap):
    # A pit across one lane (a dead zone at the road: the number that runs into it falls) and a
    # kind number in the other lane, level with the pit's middle.
    kind_x, pit_x = b.lanes()
    b.objects.append(level_object("Pit", pit_x, z))
    value = b.kind_value(gap)
    b.objects.append(enemy(kind_x, z, value))
    b.collect(value, gap)


ROW_BUILDERS = {
    "enemy_pair": row_enemy_pair,
    "enemy_single": row_enemy_single,
    "gate_pair": row_gate_pair,
    "red_gate_pair": row_red_gate_pair,
    "money": row_money,
    "runner": row_runner,
    "shield": row_shield,
    "stairs": row_stairs,
    "moving_gate": row_moving_gate,
    "pipe": row_pipe,
    "jumper_pad": row_jumper_pad,
    "jumper_gate": row_jumper_gate,
    "roll": row_roll,
    "merge": row_merge,
    "mortar": row_mortar,
    "ingame_block": row_ingame_block,
    "multiplier_enemy": row_multiplier_enemy,
    "dead_zone": row_dead_zone,
    "divisor": row_divisor,
    "value_gate": row_value_gate,
    "rail": row_rail,
    "wall": row_wall,
    "guarded_reward": row_guarded_reward,
    "zigzag": row_zigzag,
    "gate_trade": row_gate_trade,
}

# The choices that make later levels ask for more, added on top of BANDS from a level on (the
# last entry reached applies): a gate against a gift, a trap guarding a multiplier, two rows in
# quick succession with the kind lane swapping.
DEPTH_BANDS = (
    (21, {"gate_trade": 1}),
    (31, {"gate_trade": 1, "guarded_reward": 1}),
    (61, {"gate_trade": 1, "guarded_reward": 2, "zigzag": 1}),
    (81, {"gate_trade": 1, "guarded_reward": 2, "zigzag": 2}),
    (101, {"gate_trade": 1, "guarded_reward": 2, "zigzag": 3}),
)

for _first, _weights in BANDS + DEPTH_BANDS:
    assert set(_weights) <= set(ROW_BUILDERS), "a band names a row kind without a builder"


LEFT_OUT = set()  # row kinds left out by --without, to find which kind a failure comes from


def band_for(number):
    weights = BANDS[0][1]
    for first, band_weights in BANDS:
        if number >= first:
            weights = band_weights
    weights = dict(weights)
    for first, depth in DEPTH_BANDS:
        if number >= first:
            weights.update(depth)
    return {kind: w for kind, w in weights.items() if kind not in LEFT_OUT}


def pick_kind(rng, weights, previous):
    kinds = sorted(weights)
    while True:
        kind = rng.choices(kinds, [weights[k] for k in kinds])[0]
        if kind != previous or kind in ("enemy_pair",):
            return kind


def side_markers(length):
    objects = []
    z = FIRST_ROW_Z
    while z < length - 0.5:  # clear of the finish line, which rounding could otherwise meet
        objects.append(level_object("LevelMarker", -TRACK_SIDE_X, z, child=placement(0, 0.6, 0)))
        objects.append(level_object("LevelMarker", TRACK_SIDE_X, z, child=placement(0, 0.6, 0)))
        z += MARKER_SPACING_Z
    return objects


def level_end(b, finish, finish_z, barrier):
    """What stands between the last row and the line, by level number (see FINISH_LINE_NUMBERS_FROM)."""
    if b.number >= START_STRIP_FROM:
        b.objects.append(level_object("VelocityChanger", LANES[0], START_STRIP_Z))
    if b.number >= PAVED_FROM:
        # A stretch of paving up to the line: a unit box the placement scales, just over the road.
        paving = level_object("Ground", 0, finish_z - PAVED_LENGTH * 0.5)
        paving["RootTransfrom"]["LocalPosition"][1] = PAVING_Y
        paving["RootTransfrom"]["LocalScale"] = [TRACK_WIDTH, PAVING_THICKNESS, PAVED_LENGTH]
        b.objects.append(paving)
    if barrier:
        b.objects.append(level_object("BonusBarrier", 0, finish_z - BARRIER_BEFORE_LINE))
    if finish == "combo" and b.number >= FINISH_LINE_NUMBERS_FROM:
        # Both lanes guarded: shots that bring a guard to zero take it away; what is left of one
        # is a small part of what the number is expected to hold.
        z = finish_z - FINISH_LINE_BEFORE
        divisor_x = b.rng.choice(LANES) if b.number >= FINISH_LINE_DIVISOR_FROM else None
        for x in LANES:
            if x == divisor_x:
                b.objects.append(level_object("EnemyMuxFinishLine", x, z, {
                    "myValue": MUX_BAD[1], "canMove": False, "isLastInLevel": True, "isFinishlineNumber": True}))
                continue
            value = -max(1, int(max(b.player.value, 0) * FINISH_LINE_SHARE * b.rng.random()))
            b.objects.append(level_object("EnemyNumberFinishLine", x, z, {
                "myValue": value, "canMove": False, "isLastInLevel": True, "isFinishlineNumber": True}))


def normal_level(seed, position, file_index):
    """The level played at 0-based position `position`, stored as Level {file_index}."""
    rng = random.Random(seed * 1000 + file_index)
    d = position / (LEVEL_COUNT - 1)
    number = position + 1
    b = LevelBuilder(rng, d, number)
    weights = band_for(number)
    rows = MIN_ROWS + int(EXTRA_ROWS * d) + rng.randint(0, 2)
    # The first row is always a kind enemy so that a new player starts with something.
    kinds = ["enemy_single"] + [None] * (rows - 1)
    z = FIRST_ROW_Z
    row_z = []
    previous = "enemy_single"
    for i, kind in enumerate(kinds):
        if kind is None:
            kind = pick_kind(rng, weights, previous)
        gap = b.gap if i else FIRST_ROW_Z
        ROW_BUILDERS[kind](b, z, gap)
        row_z.append(z)
        previous = kind
        extra = b.extra_gap
        b.extra_gap = 0.0
        z += b.gap + rng.choice((0.0, 1.0, 2.0)) + extra
    finish_z = row_z[-1] + FINISH_GAP + extra
    # What carries the player far ahead must set it down on the track, before the line: a roll
    # gate's finisher (or the ball turns back into the number inside the finish) and a pipe's
    # ride with its glide (or the glide carries the number through the finish's doors).
    for template, reach in (("RollGate", ROLL_FINISHER_AHEAD), ("Pipe", PIPE_RIDE_AND_GLIDE)):
        starts = [o["RootTransfrom"]["LocalPosition"][2] for o in b.objects if o["Object"] == template]
        if starts:
            finish_z = max(finish_z, max(starts) + reach + CARRIED_ROOM)
    finish = finish_for(number)
    barrier = finish == "gates" and number >= BARRIER_BEFORE_DOORS_FROM
    if barrier:
        last = max(o["RootTransfrom"]["LocalPosition"][2] for o in b.objects)
        finish_z = max(finish_z, last + BARRIER_FINISH_GAP)
    level_end(b, finish, finish_z, barrier)
    b.objects.append(level_object("Finish", 0, finish_z))
    b.objects.extend(side_markers(finish_z))
    if position > 0:
        # Switched on by the level manager on its rate; they stand between rows on the centre line.
        middle = len(row_z) // 2
        b.objects.append(level_object("CollectableItem", 0, (row_z[middle - 1] + row_z[middle]) / 2, active=False))
        key_row = max(middle + 1, len(row_z) - 2)
        b.objects.append(level_object("ChestKey", 0, (row_z[key_row - 1] + row_z[key_row]) / 2, active=False))
    return b.objects


# --- the special levels (art/special_level_templates.h) ---

BONUS_ROWS = 14
BONUS_ROW_GAP = 8.0
BONUS_MULTIPLIER_EVERY = 4     # every fourth row a x1.5 beside a gift
BONUS_BARRIER_AFTER = 3.0      # past the last row: the shots stop once nothing is left to raise
BONUS_FINISH_AFTER = 6.0       # from the barrier to the line


def bonus_level(seed):
    """Positive numbers and a few multipliers: the bonus level pays a share of the value at its
    finish. No money pieces: what is picked up on the way is paid by the level-end popup, which
    the bonus level does not reach."""
    rng = random.Random(seed * 1000 + 901)
    objects = []
    z = FIRST_ROW_Z
    last = z
    for row in range(BONUS_ROWS):
        if row % BONUS_MULTIPLIER_EVERY == BONUS_MULTIPLIER_EVERY - 1:
            mux_x, other_x = LANES if rng.randrange(2) else LANES[::-1]
            objects.append(level_object("EnemyMux", mux_x, z, {"myValue": MUX_GOOD[0], "canMove": False}))
            objects.append(enemy(other_x, z, rng.randint(5, 15) + 2 * row))
        else:
            for x in LANES:
                objects.append(enemy(x, z, rng.randint(5, 15) + 2 * row))
        last = z
        z += BONUS_ROW_GAP
    barrier_z = last + BONUS_BARRIER_AFTER
    finish_z = barrier_z + BONUS_FINISH_AFTER
    objects.append(level_object("BonusBarrier", 0, barrier_z))
    objects.append(level_object("BonusFinish", 0, finish_z))
    objects.extend(side_markers(finish_z))
    return objects


# The fight arena's layout, as art/special_level_templates.h fixes it.
FIGHT_HALF_X = 1.75            # each runner's half: the player's at -x, the opponent's at +x
FIGHT_FINISH_Z = 64.0
FIGHT_FIRST_ROW_Z = 12.0
FIGHT_ROW_GAP = 7.0
FIGHT_ROWS = 7                 # the last at 54, ten units before the lines
FIGHT_LAST_ROW_ROOM = 8.0      # free run before the lines
FIGHT_GATE_EVERY = 3           # every third row a fire-rate gate pair
# The opponent's half is the same rows with bigger numbers: it steers at random, the player
# chooses, and the boss must still be worth beating.
FIGHT_BOSS_BOOST = 1.6


def fight_rows(rng):
    """Row by row, (kind, good lane 0/1, good amount, bad amount) shared by both halves."""
    rows = []
    for row in range(FIGHT_ROWS):
        good = rng.randrange(2)
        if row % FIGHT_GATE_EVERY == FIGHT_GATE_EVERY - 1:
            rows.append(("gates", good, rng.choice((10, 15)), -rng.choice((10, 15))))
        elif row == 0:
            # Both start from nothing: the first row is a gift beside a smaller one, not a trap
            # that ends a run at its first step.
            rows.append(("numbers", good, rng.randint(4, 8), rng.randint(1, 3)))
        else:
            gift = rng.randint(4, 8) + 3 * row
            trap = -(rng.randint(2, 5) + 3 * row)
            rows.append(("numbers", good, gift, trap))
    return rows


def fight_half(centre_x, rows, boost):
    objects = []
    z = FIGHT_FIRST_ROW_Z
    for kind, good, good_amount, bad_amount in rows:
        lanes = (centre_x + LANES[good], centre_x + LANES[1 - good])
        if kind == "gates":
            objects.append(fire_rate_gate(lanes[0], z, good_amount))
            objects.append(fire_rate_gate(lanes[1], z, bad_amount))
        else:
            objects.append(enemy(lanes[0], z, int(round(good_amount * boost))))
            objects.append(enemy(lanes[1], z, int(round(bad_amount * boost))))
        z += FIGHT_ROW_GAP
    return objects


def fight_level(seed):
    """The player (left half) against the opponent (right half) on the same rows: a gift beside
    a trap, and fire-rate gate pairs; the opponent's numbers are bigger. The higher number at
    the finish lines wins."""
    rng = random.Random(seed * 1000 + 902)
    rows = fight_rows(rng)
    objects = [level_object("FightArena", 0, 0), level_object("FakePlayer", FIGHT_HALF_X, 0)]
    objects.extend(fight_half(-FIGHT_HALF_X, rows, 1.0))
    objects.extend(fight_half(FIGHT_HALF_X, rows, FIGHT_BOSS_BOOST))
    return objects


def level_text(objects, finish=None):
    # One object per line: small files that diff well. The finish first, when the level names one.
    head = '{"finish": "%s", ' % finish if finish else "{"
    lines = [json.dumps(o, separators=(", ", ": ")) for o in objects]
    body = ",\n    ".join(lines)
    return head + '"levelObjects": [\n    ' + body + "\n]}\n" if lines else head + '"levelObjects": []}\n'


def all_levels(seed):
    files = {}
    for position, file_number in enumerate(level_sort()):
        file_index = file_number - 1
        files["Level %d.json" % file_index] = level_text(normal_level(seed, position, file_index),
                                                         finish_for(position + 1))
    files["Bonus Level.json"] = level_text(bonus_level(seed))
    files["Fight Level.json"] = level_text(fight_level(seed))
    return files


def is_level_file(name):
    return re.fullmatch(r"Level \d+\.json|Bonus Level\.json|Fight Level\.json", name) is not None


def check(folder, files):
    problems = []
    for name, text in sorted(files.items()):
        path = os.path.join(folder, name)
        try:
            with open(path, encoding="utf-8", newline="") as f:
                if f.read() != text:
                    problems.append("differs: " + name)
        except OSError:
            problems.append("missing: " + name)
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            if is_level_file(name) and name not in files:
                problems.append("not written by the generator: " + name)
    for problem in problems:
        print("level_gen --check: " + problem)
    if problems:
        print("level_gen --check: %d problem(s); regenerate with tools/level_gen.py" % len(problems))
        return 1
    print("level_gen --check: %d files match" % len(files))
    return 0


def main():
    parser = argparse.ArgumentParser(description="Writes (or checks) the game's level files.")
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--out", default=DEFAULT_OUT, help="level folder (default assets/levels)")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, exit 1 on a difference")
    parser.add_argument("--without", action="append", default=[], choices=sorted(ROW_BUILDERS),
                        help="leave a row kind out (repeatable; for finding what fails, not for the game)")
    args = parser.parse_args()
    LEFT_OUT.update(args.without)
    files = all_levels(args.seed)
    if args.check:
        return check(args.out, files)
    os.makedirs(args.out, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("wrote %d levels to %s" % (len(files), os.path.normpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
