#!/usr/bin/env python3
"""Checks what the game's loader would not complain about but would play wrongly: template
names the scene does not register, record keys the objects do not have (the loader ignores
them silently), objects past the finish, the collectable and key rules, the kind first levels,
and that the seed alone decides the bytes.

Leaves out playing the levels (tools/level_check.py does that).
"""
import json
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import level_gen  # noqa: E402

ART = os.path.join(level_gen.ROOT, "art")

# The parameter records' fields, by the template's record.
ENEMY_KEYS = {"myValue", "canMove", "isMoving", "isLastInLevel", "isFinishlineNumber", "isArmored",
              "isSmallNumber", "hitRequiredToBreakShield"}
GATE_KEYS = {"myPowerType", "fireRateGateValue", "rangeGateValue", "finishGateValue", "jumperGateValue",
             "stairGateValue", "moveClamp", "IsMoveable", "isUpperGate"}
RECORD_KEYS = {"EnemyNumber": ENEMY_KEYS, "EnemyNumberShield": ENEMY_KEYS, "EnemyNumberRunning": ENEMY_KEYS,
               "FireRateGate": GATE_KEYS, "RangeGate": GATE_KEYS, "StairGate": GATE_KEYS,
               "JumperGate": GATE_KEYS, "RollGate": GATE_KEYS, "MergeGate": GATE_KEYS,
               "EnemyMux": {"myValue", "canMove", "isMoving", "isLastInLevel", "isFinishlineNumber"},
               "SmallEnemyNumber": {"myValue"},
               "Mortar": {"hitRequiredToBlast", "smallNumberCount", "regularNumberCount"},
               "InGameBlock": {"myValue", "myNumberValue"}}
RECORD_KEYS["EnemyMuxRunning"] = RECORD_KEYS["EnemyMux"]
RECORD_KEYS["EnemyMuxFinishLine"] = RECORD_KEYS["EnemyMux"]
RECORD_KEYS["EnemyNumberSmall"] = ENEMY_KEYS
RECORD_KEYS["EnemyNumberFinishLine"] = ENEMY_KEYS
RECORD_KEYS["FinishGate"] = GATE_KEYS
SPECIAL_LEVELS = ("Bonus Level.json", "Fight Level.json")
# The loader places the first child: these templates' first child sits above the root.
CHILD_POSITIONS = {"Mortar": [0, 0.3, 0], "InGameBlock": [0, 1.2, 0]}


def registered_templates():
    names = set()
    for name in os.listdir(ART):
        if name.endswith(".cpp"):
            with open(os.path.join(ART, name), encoding="utf-8") as f:
                text = f.read()
            names.update(re.findall(r'RegisterTemplate\("([^"]+)"', text))
            names.update(re.findall(r'\{"(EnemyNumber\w*)", Record\(', text))
            # Names passed through a constant: kFinishTemplate = "Finish" and the like.
            constants = dict(re.findall(r'constexpr const char\* (k\w+) = "([^"]+)"', text))
            for header in os.listdir(ART):
                if header.endswith(".h"):
                    with open(os.path.join(ART, header), encoding="utf-8") as h:
                        constants.update(re.findall(r'constexpr const char\* (k\w+) = "([^"]+)"', h.read()))
            for constant in re.findall(r"RegisterTemplate\((k\w+)", text):
                if constant in constants:
                    names.add(constants[constant])
    return names


class GeneratedLevels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = level_gen.all_levels(level_gen.DEFAULT_SEED)
        cls.levels = {name: json.loads(text)["levelObjects"] for name, text in cls.files.items()}
        cls.order = level_gen.level_sort()

    def played(self, number):
        return self.levels["Level %d.json" % (self.order[number - 1] - 1)]

    def test_every_file_is_written_once(self):
        self.assertEqual(len(self.files), level_gen.LEVEL_COUNT + 2)
        for i in range(level_gen.LEVEL_COUNT):
            self.assertIn("Level %d.json" % i, self.files)

    def test_the_seed_alone_decides_the_bytes(self):
        self.assertEqual(level_gen.all_levels(level_gen.DEFAULT_SEED), self.files)
        self.assertNotEqual(level_gen.all_levels(level_gen.DEFAULT_SEED + 1), self.files)

    def test_only_registered_templates_with_their_own_record_keys(self):
        registered = registered_templates()
        for name, objects in self.levels.items():
            for o in objects:
                self.assertIn(o["Object"], registered, name)
                if o["ParametersJSON"]:
                    keys = set(json.loads(o["ParametersJSON"]))
                    self.assertLessEqual(keys, RECORD_KEYS[o["Object"]], "%s: %s" % (name, o["Object"]))

    def test_mortars_and_blocks_keep_their_first_child_pose(self):
        for name, objects in self.levels.items():
            for o in objects:
                if o["Object"] in CHILD_POSITIONS:
                    self.assertEqual(o["ChildTransfrom"]["LocalPosition"], CHILD_POSITIONS[o["Object"]],
                                     "%s: %s" % (name, o["Object"]))

    def test_the_new_track_objects_appear_by_level_40(self):
        placed = set()
        for number in range(1, 41):
            placed.update(o["Object"] for o in self.played(number))
        for template in ("Pipe", "RollGate", "MergeGate", "SmallEnemyNumber", "StairGate", "EnemyMux", "Pit"):
            self.assertIn(template, placed)
        self.assertTrue(placed & {"InGameJumper", "JumperPlatform"})

    def normal_levels(self):
        return {name: objects for name, objects in self.levels.items() if name not in SPECIAL_LEVELS}

    def test_one_finish_beyond_everything_else(self):
        for name, objects in self.normal_levels().items():
            finishes = [o for o in objects if o["Object"] == "Finish"]
            self.assertEqual(len(finishes), 1, name)
            line = finishes[0]["RootTransfrom"]["LocalPosition"][2]
            for o in objects:
                if o["Object"] != "Finish":
                    self.assertLess(o["RootTransfrom"]["LocalPosition"][2], line, name)

    def test_collectable_and_key_stored_inactive_in_every_level_but_the_first(self):
        for number in range(1, level_gen.LEVEL_COUNT + 1):
            objects = self.played(number)
            specials = [o for o in objects if o["Object"] in ("CollectableItem", "ChestKey")]
            if number == 1:
                self.assertEqual(specials, [])
                continue
            self.assertEqual(sorted(o["Object"] for o in specials), ["ChestKey", "CollectableItem"], number)
            self.assertTrue(all(not o["ActiveSelf"] for o in specials), number)

    def test_the_first_levels_hold_no_trap_and_later_ones_do(self):
        def lowest(number):
            values = [json.loads(o["ParametersJSON"])["myValue"] for o in self.played(number)
                      if o["Object"].startswith("EnemyNumber")]
            return min(values)
        for number in range(1, level_gen.FIRST_TRAP_LEVEL):
            self.assertGreater(lowest(number), -40, number)
        self.assertLess(min(lowest(n) for n in range(120, 142)), -150)

    def test_later_levels_ask_for_more(self):
        # More traps a level, bigger gifts on the kind path and the choices that come in later
        # (a gate against a gift, a guarded multiplier, quick zigzags), from their levels on.
        def traps(number):
            return sum(1 for o in self.played(number) if o["Object"].startswith("EnemyNumber")
                       and json.loads(o["ParametersJSON"])["myValue"] < -100)

        def gifts(number):
            return [v for o in self.played(number) if o["Object"] == "EnemyNumber"
                    for v in [json.loads(o["ParametersJSON"])["myValue"]] if v > 0]

        first, last = range(1, 11), range(132, 142)
        self.assertGreater(sum(map(traps, last)), 4 * sum(map(traps, first)) + 40)
        self.assertGreater(max(v for n in last for v in gifts(n)), max(v for n in first for v in gifts(n)) + 10)
        self.assertEqual([level_gen.expected_upgrade(n) for n in range(1, 142)],
                         sorted(level_gen.expected_upgrade(n) for n in range(1, 142)))
        self.assertGreater(level_gen.expected_upgrade(141), level_gen.expected_upgrade(1))
        pairs_of_mux_behind_guard = 0
        for number in range(1, 142):
            objects = self.played(number)
            muxes = [o for o in objects if o["Object"] == "EnemyMux"]
            for m in muxes:
                guard = [o for o in objects if o["Object"] == "EnemyNumber" and lane_x(o) == lane_x(m)
                         and abs(z_of(m) - z_of(o) - level_gen.GUARD_TO_REWARD) < 1e-3]
                if guard:
                    self.assertGreaterEqual(number, 31, "a guarded multiplier before its band")
                    pairs_of_mux_behind_guard += 1
        self.assertGreater(pairs_of_mux_behind_guard, 20)

    def test_nothing_stands_in_a_glide_or_before_a_roll_finisher(self):
        # A pipe's glide out is not steered and a rolling ball turns back only at the finisher in
        # the other lane: the road is free until both are done.
        reach = {"Pipe": level_gen.PIPE_RIDE_AND_GLIDE,
                 "RollGate": level_gen.ROLL_FINISHER_AHEAD + level_gen.ROLL_FINISHER_ROOM}
        free = ("LevelMarker", "CollectableItem", "ChestKey", "Ground", "MoneyPiece", "LevelMarker")
        for name, objects in self.normal_levels().items():
            for piece in objects:
                if piece["Object"] not in reach:
                    continue
                start = z_of(piece)
                for o in objects:
                    if o["Object"] in free or o["Object"].startswith("EnemyNumberRunning"):
                        continue
                    if start + 0.5 < z_of(o) < start + reach[piece["Object"]]:
                        self.assertIn(o["Object"], ("BonusBarrier", "Finish", "EnemyNumberFinishLine",
                                                    "EnemyMuxFinishLine"), "%s: %s at %s after a %s at %s" % (
                            name, o["Object"], z_of(o), piece["Object"], start))

    def test_later_levels_are_longer(self):
        def length(number):
            return next(o["RootTransfrom"]["LocalPosition"][2] for o in self.played(number) if o["Object"] == "Finish")
        early = sum(length(n) for n in range(1, 11)) / 10
        late = sum(length(n) for n in range(132, 142)) / 10
        self.assertGreater(late, early * 1.8)

    def test_every_built_row_kind_has_a_band_weight(self):
        weighted = set().union(*(set(w) for _, w in level_gen.BANDS + level_gen.DEPTH_BANDS))
        self.assertEqual(set(level_gen.ROW_BUILDERS) - weighted, set(level_gen.LATER_KINDS))
        placed = {o["Object"] for objects in self.levels.values() for o in objects}
        self.assertLessEqual({"Rail", "Wall", "Mortar", "InGameBlock", "JumperGate"}, placed)

    def test_rails_walls_and_trampolines_leave_their_stretch_free(self):
        # Along a rail or wall (and a trampoline's throw) only the row's own objects may stand.
        stretch = {"Rail": level_gen.RAIL_LENGTH, "Wall": level_gen.WALL_LENGTH,
                   "JumperGate": level_gen.JUMPER_GATE_LANDING_ROOM}
        own = {"Rail": {"MoneyPiece", "EnemyNumber"}, "Wall": {"EnemyNumber", "EnemyNumberShield"},
               "JumperGate": {"RangeGate"}}
        for name, objects in self.levels.items():
            for piece in objects:
                if piece["Object"] not in stretch:
                    continue
                start = piece["RootTransfrom"]["LocalPosition"][2]
                for o in objects:
                    z = o["RootTransfrom"]["LocalPosition"][2]
                    # The paving before the line lies flat under everything: not in the way.
                    if o is piece or o["Object"] in ("LevelMarker", "CollectableItem", "ChestKey", "Ground"):
                        continue
                    if start < z <= start + stretch[piece["Object"]] + 1.0:
                        self.assertIn(o["Object"], own[piece["Object"]], "%s: %s at %s" % (name, o["Object"], z))

    def test_no_runner_meets_the_player_on_a_rail_or_along_a_wall(self):
        for name, objects in self.levels.items():
            edges = [o for o in objects if o["Object"] in ("Rail", "Wall")]
            for o in objects:
                if o["Object"] != "EnemyNumberRunning":
                    continue
                b = level_gen.LevelBuilder(None, 0, 1)
                b.objects = edges
                self.assertFalse(level_gen.meets_on_track_edge(b, o["RootTransfrom"]["LocalPosition"][2]), name)

    def test_no_mortar_after_a_roll_stair_or_merge_gate_nor_block_after_a_roll(self):
        def after(objects, template, earlier):
            zs = [o["RootTransfrom"]["LocalPosition"][2] for o in objects if o["Object"] in earlier]
            return any(o["Object"] == template and zs and o["RootTransfrom"]["LocalPosition"][2] > min(zs)
                       for o in objects)
        for name, objects in self.levels.items():
            self.assertFalse(after(objects, "Mortar", ("RollGate", "StairGate", "MergeGate")), name)
            self.assertFalse(after(objects, "InGameBlock", ("RollGate",)), name)

    def test_every_object_the_game_has_is_placed_from_its_level_on(self):
        # Each by the first level (as played) where the generator may place it: the kind of
        # object, and what in its record makes it what it is.
        def record(o):
            return json.loads(o["ParametersJSON"]) if o["ParametersJSON"] else {}
        kinds = {
            "small gift": (level_gen.SMALL_GIFTS_FROM, lambda o: o["Object"] == "EnemyNumberSmall"
                           and record(o).get("isSmallNumber")),
            "divisor": (31, lambda o: o["Object"] == "EnemyMux" and record(o)["myValue"] < 0),
            "value gate": (46, lambda o: o["Object"] == "FinishGate"),
            "upper gate": (level_gen.UPPER_GATES_FROM, lambda o: record(o).get("isUpperGate") is True),
            "finish-line number": (level_gen.FINISH_LINE_NUMBERS_FROM, lambda o: o["Object"] == "EnemyNumberFinishLine"
                                   and record(o)["isFinishlineNumber"] and record(o)["isLastInLevel"]),
            "finish-line divisor": (level_gen.FINISH_LINE_DIVISOR_FROM, lambda o: o["Object"] == "EnemyMuxFinishLine"),
            "speed strip": (level_gen.START_STRIP_FROM, lambda o: o["Object"] == "VelocityChanger"),
            "paving": (level_gen.PAVED_FROM, lambda o: o["Object"] == "Ground"),
            "barrier before doors": (level_gen.BARRIER_BEFORE_DOORS_FROM, lambda o: o["Object"] == "BonusBarrier"),
            "pit": (26, lambda o: o["Object"] == "Pit"),
        }
        for name, (first, matches) in kinds.items():
            levels = [n for n in range(1, level_gen.LEVEL_COUNT + 1) if any(matches(o) for o in self.played(n))]
            self.assertTrue(levels, name)
            self.assertGreaterEqual(min(levels), first, name)
            self.assertGreater(len(levels), 5, "%s comes round, not once" % name)

    def test_guards_and_barriers_leave_the_rows_shootable(self):
        # A barrier stops the shots that reach it: the last row lies a shot's reach before it.
        # Finish-line guards stand only where shots fly past the barrier's place (combo levels).
        for number in range(1, level_gen.LEVEL_COUNT + 1):
            objects = self.played(number)
            finish = json.loads(self.files["Level %d.json" % (self.order[number - 1] - 1)])["finish"]
            barriers = [z_of(o) for o in objects if o["Object"] == "BonusBarrier"]
            guards = [o for o in objects if o["Object"] in ("EnemyNumberFinishLine", "EnemyMuxFinishLine")]
            if barriers:
                self.assertEqual(finish, "gates", number)
                rows = [z_of(o) for o in objects if o["Object"] not in (
                    "BonusBarrier", "Finish", "LevelMarker", "Ground", "CollectableItem", "ChestKey")]
                self.assertGreaterEqual(barriers[0] - max(rows), level_gen.SHOT_REACH, number)
            if guards:
                self.assertEqual(finish, "combo", number)

    def test_roll_finishers_and_pipe_glides_end_on_the_track_before_the_line(self):
        # The finisher stands 22 past its gate: inside the finish it once turned the ball back
        # into a number there. A pipe's glide once carried the number through the doors.
        reach = {"RollGate": level_gen.ROLL_FINISHER_AHEAD, "Pipe": level_gen.PIPE_RIDE_AND_GLIDE}
        for name, objects in self.normal_levels().items():
            line = next(z_of(o) for o in objects if o["Object"] == "Finish")
            for o in objects:
                if o["Object"] in reach:
                    self.assertLessEqual(z_of(o) + reach[o["Object"]] + level_gen.CARRIED_ROOM, line, name)

    def test_the_first_levels_end_at_doors_and_both_finishes_come_round_later(self):
        def finish(number):
            return json.loads(self.files["Level %d.json" % (self.order[number - 1] - 1)])["finish"]
        for number in range(1, level_gen.COMBO_FINISH_FROM):
            self.assertEqual(finish(number), "gates", number)
        later = [finish(n) for n in range(level_gen.COMBO_FINISH_FROM, level_gen.LEVEL_COUNT + 1)]
        self.assertEqual(set(later), {"combo", "gates"})
        self.assertGreater(min(later.count("combo"), later.count("gates")), len(later) // 3)
        for name in SPECIAL_LEVELS:
            self.assertNotIn("finish", json.loads(self.files[name]), "the special levels have their own finish")

    def test_pits_take_one_lane_on_the_road_with_a_way_beside(self):
        # The dead zone's volume once lay under the grass 12 off the track, where no runner goes.
        pits = 0
        for name, objects in self.normal_levels().items():
            for pit in (o for o in objects if o["Object"] == "Pit"):
                pits += 1
                self.assertIn(lane_x(pit), level_gen.LANES, name)
                self.assertEqual(pit["RootTransfrom"]["LocalPosition"][1], 0, name)
                beside = [o for o in objects if o["Object"] == "EnemyNumber" and z_of(o) == z_of(pit)]
                self.assertEqual([lane_x(o) for o in beside], [-lane_x(pit)], "%s: a kind number beside" % name)
            self.assertFalse(any(o["Object"] == "Deadzone" for o in objects), name)
        self.assertGreater(pits, 10)

    def test_runners_face_the_player_and_armour_needs_hits(self):
        for name, objects in self.levels.items():
            for o in objects:
                if o["Object"] == "EnemyNumberRunning":
                    self.assertEqual(o["ChildTransfrom"]["LocalRotation"], level_gen.FACING_PLAYER, name)
                if o["Object"] == "EnemyNumberShield":
                    record = json.loads(o["ParametersJSON"])
                    self.assertTrue(record["isArmored"])
                    self.assertGreater(record["hitRequiredToBreakShield"], 0)


def z_of(o):
    return o["RootTransfrom"]["LocalPosition"][2]


def lane_x(o):
    # A gate's root stands on the centre line and its holder (the first child) in the lane.
    return o["RootTransfrom"]["LocalPosition"][0] + o["ChildTransfrom"]["LocalPosition"][0]


def cpp_constant(path, name):
    with open(os.path.join(level_gen.ROOT, path), encoding="utf-8") as f:
        match = re.search(r"constexpr (?:float|glm::vec3) %s\{?\s*=?\s*([-0-9.]+)" % name, f.read())
    return float(match.group(1)) if match else None


class SpecialLevels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        files = level_gen.all_levels(level_gen.DEFAULT_SEED)
        cls.bonus = json.loads(files["Bonus Level.json"])["levelObjects"]
        cls.fight = json.loads(files["Fight Level.json"])["levelObjects"]

    def test_bonus_level_ends_in_its_own_finish_behind_the_barrier(self):
        names = [o["Object"] for o in self.bonus]
        self.assertEqual(names.count("BonusFinish"), 1)
        self.assertEqual(names.count("BonusBarrier"), 1)
        # The plain finish would end it without the pay-out; money pieces are paid by the
        # level-end popup, which the bonus level never reaches.
        self.assertNotIn("Finish", names)
        self.assertNotIn("MoneyPiece", names)
        finish = z_of(next(o for o in self.bonus if o["Object"] == "BonusFinish"))
        barrier = z_of(next(o for o in self.bonus if o["Object"] == "BonusBarrier"))
        rows = [z_of(o) for o in self.bonus if o["Object"] in ("EnemyNumber", "EnemyMux")]
        # The shots stop only once nothing is left to raise: the barrier stands past every row.
        self.assertGreater(barrier, max(rows))
        self.assertLess(barrier, finish)
        for o in self.bonus:
            if o["Object"].startswith("Enemy"):
                self.assertGreaterEqual(json.loads(o["ParametersJSON"])["myValue"], 0)

    def test_fight_level_holds_the_arena_and_one_opponent_in_its_half(self):
        names = [o["Object"] for o in self.fight]
        self.assertEqual(names.count("FightArena"), 1)
        self.assertEqual(names.count("FakePlayer"), 1)
        self.assertNotIn("Finish", names)
        arena = next(o for o in self.fight if o["Object"] == "FightArena")
        self.assertEqual(arena["RootTransfrom"]["LocalPosition"], [0, 0, 0])
        opponent = next(o for o in self.fight if o["Object"] == "FakePlayer")
        self.assertEqual(opponent["RootTransfrom"]["LocalPosition"], [level_gen.FIGHT_HALF_X, 0, 0])

    def test_fight_layout_matches_the_arena_and_the_player(self):
        # The generator, the arena template and the player's fight lane must agree, or rows
        # stand across the divider and runners start off their road.
        self.assertEqual(cpp_constant("art/special_level_templates.h", "kFightHalfCentreX"), level_gen.FIGHT_HALF_X)
        self.assertEqual(cpp_constant("art/special_level_templates.h", "kFightFinishZ"), level_gen.FIGHT_FINISH_Z)
        self.assertEqual(cpp_constant("player/player_controller.cpp", "kFightLaneX"), -level_gen.FIGHT_HALF_X)

    def test_fight_rows_stay_in_their_half_before_the_lines(self):
        rows = [o for o in self.fight if o["Object"] in ("EnemyNumber", "FireRateGate")]
        self.assertTrue(rows)
        for o in rows:
            x = lane_x(o)
            # A lane of its own half: one lane either side of the half's centre.
            self.assertAlmostEqual(abs(abs(x) - level_gen.FIGHT_HALF_X), level_gen.LANES[1], places=3, msg=o)
            self.assertLessEqual(z_of(o), level_gen.FIGHT_FINISH_Z - level_gen.FIGHT_LAST_ROW_ROOM)

    def test_a_gate_taken_in_one_half_leaves_the_other_halfs_gates_alone(self):
        # Taking a gate switches off the gates within reach of its neighbour search (1 unit round
        # the gate, art/gate_templates.cpp), each a lane wide: the halves' inner lanes must be
        # farther apart than that, or the player closes the opponent's gate.
        neighbour_reach = 1.0 + 0.75
        gates = [o for o in self.fight if o["Object"] == "FireRateGate"]
        for a in gates:
            for b in gates:
                if z_of(a) == z_of(b) and (lane_x(a) < 0) != (lane_x(b) < 0):
                    self.assertGreater(abs(lane_x(a) - lane_x(b)), neighbour_reach)

    def test_both_halves_run_the_same_rows_and_the_opponents_numbers_are_bigger(self):
        # Each row of the player's half stands in the opponent's half in the same lane; there
        # its numbers are bigger, its gates the same.
        rows = [o for o in self.fight if o["Object"] in ("EnemyNumber", "FireRateGate")]
        mine = [o for o in rows if lane_x(o) < 0]
        theirs = {(z_of(o), round(lane_x(o), 3)): o for o in rows if lane_x(o) > 0}
        self.assertEqual(len(mine), len(theirs))
        for o in mine:
            twin = theirs.get((z_of(o), round(lane_x(o) + 2 * level_gen.FIGHT_HALF_X, 3)))
            self.assertIsNotNone(twin, o)
            self.assertEqual(twin["Object"], o["Object"])
            a, b = json.loads(o["ParametersJSON"]), json.loads(twin["ParametersJSON"])
            if o["Object"] == "EnemyNumber":
                self.assertGreaterEqual(abs(b["myValue"]), abs(a["myValue"]))
                self.assertEqual(b["myValue"] >= 0, a["myValue"] >= 0)
            else:
                self.assertEqual(b["fireRateGateValue"], a["fireRateGateValue"])


class CheckMode(unittest.TestCase):
    def test_check_finds_a_changed_missing_or_stray_file(self):
        import tempfile
        files = {"Level 0.json": "a\n", "Level 1.json": "b\n"}
        with tempfile.TemporaryDirectory() as folder:
            for name, text in files.items():
                with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                    f.write(text)
            self.assertEqual(level_gen.check(folder, files), 0)
            with open(os.path.join(folder, "Level 7.json"), "w", encoding="utf-8") as f:
                f.write("stray\n")
            self.assertEqual(level_gen.check(folder, files), 1)
            os.remove(os.path.join(folder, "Level 7.json"))
            with open(os.path.join(folder, "Level 1.json"), "w", encoding="utf-8") as f:
                f.write("c\n")
            self.assertEqual(level_gen.check(folder, files), 1)
            os.remove(os.path.join(folder, "Level 1.json"))
            self.assertEqual(level_gen.check(folder, files), 1)


if __name__ == "__main__":
    unittest.main()
