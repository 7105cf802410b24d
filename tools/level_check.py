#!/usr/bin/env python3
"""Plays every level headless and reports, per level, win or fail, end value, money and time,
then the totals, for each profile: a fresh install ("fresh"), the upgrades the balance
report's autopilot could afford at that level ("curve", from docs/balance/curve.json) and, on
request, all upgrades at level 10 ("upgraded"). Then the weaker player (--autopilot-weak) with
its own curve's upgrades on levels 1-10 and from 101 on. Exits 1 when a profile's win share
misses its target (fresh >= 75 %, curve 100 %, upgraded >= 98 %), the weaker player wins less
than 90 % of levels 1-10 or 80 % or more from level 101, a level is won with a negative end
value or a kind of object the levels place is met in no won level, 2 on a bad setup, 77 after
a straight run (see below) unless --strict.

Then the two special levels, with the autopilot, for each profile:
  bonus  entered from the main panel before play (see --bonus-entry), it must end at the bonus
         finish with the pay-out on the money every time (target 100 %)
  fight  the opponent steers at random, so the fight is played with several seeds, each with a
         data folder that holds "FightLevelEnable" 1 and an opponent ("selectedFlag",
         "selectedName"): the player should win most fights but not all of them with ease —
         a win share of at least 60 % (fresh) or 75 % (upgraded), and at most 95 %
Their end is the autopilot's event with a "kind"; the money column is the money after it.

Each level runs in its own process with its own fresh data folder, prepared beforehand: the
settings store gets "LastLevel" (the 0-based play position, so the level manager picks the file
the game's Level_Sort order puts there) and the profile's upgrade keys. Levels run in parallel,
one process per processor.

Players:
  autopilot  `digitrunner --autopilot` steers and plays; its `autopilot` event gives the result
  straight   no steering: a script presses play and the number runs down the middle; the state
             and analytics events give the result (for levels before the autopilot exists)
The default, `auto`, takes the autopilot when the program's --help lists it, else straight.
Targets hold for the autopilot only; a straight run reports and exits 77 ("skipped") unless --strict.

The run's remote configuration switches off what is flow rather than level: the revive offer
and the track collectables (their panels would hold the level end open).

Leaves out the offers that lead into the special levels (their screens are the UI's).

usage: tools/level_check.py [--binary PATH] [--assets DIR] [--jobs N] [--levels A-B]
                            [--profiles fresh,curve,upgraded] [--weak on|off]
                            [--player auto|autopilot|straight]
                            [--special both|bonus|fight|none] [--fight-seeds N]
                            [--bonus-entry console|tap] [--special-only] [--json FILE]
                            [--keep DIR] [--quiet]
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import level_gen  # noqa: E402  (the play order and the level count)

# Later levels count on the upgrades the money buys (tools/level_gen.py, expected_upgrade): a
# fresh install wins the first levels only.
TARGETS = {"fresh": 0.75, "upgraded": 0.98, "curve": 1.0}
# The balance report's curve (tools/balance_report.py writes it): the upgrades each player
# could afford at each level. The "curve" profile plays every level with the autopilot's; the
# weak check plays the weaker player with its own on the first and the last levels.
CURVE_PATH = os.path.join(ROOT, "docs", "balance", "curve.json")
WEAK_EARLY, WEAK_LATE_FROM = (1, 10), 101
WEAK_EARLY_AT_LEAST, WEAK_LATE_BELOW = 0.9, 0.8
# The special levels: the bonus level always pays; the fight is won mostly, not always.
SPECIAL_TARGETS = {"bonus": {"fresh": (1.0, 1.0), "upgraded": (1.0, 1.0), "curve": (1.0, 1.0)},
                   "fight": {"fresh": (0.60, 0.95), "upgraded": (0.75, 0.95), "curve": (0.60, 0.95)}}
FIGHT_SEEDS = 20
# Where the game offers them: the fight after the third win, the bonus level on level 4.
FIGHT_LAST_LEVEL = 3
BONUS_LAST_LEVEL = 3
FLAG_COUNT, NAME_COUNT = 7, 15
SPECIAL_SECONDS = 120.0    # either level runs well under a minute, end screen included
UPGRADE_COUNT = 5          # 0 bullet count, 1 income, 2 start count, 3 fire rate, 4 range
UPGRADED_LEVEL = 10
PROFILES = {
    "fresh": {},
    "upgraded": dict(
        [("upgrade%d_level" % i, UPGRADED_LEVEL) for i in range(UPGRADE_COUNT)]
        + [("upgrade%d_levelbutton" % i, UPGRADED_LEVEL) for i in range(UPGRADE_COUNT)]),
}


def read_curve(path=CURVE_PATH):
    """{player: {level: (displayed levels, effect levels)}} from the balance report, or {}."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        return {}
    return {player: {r["level"]: (r["upgrade_levels"], r["upgrade_effects"]) for r in rows}
            for player, rows in data.items()}


def curve_keys(curve, player, level):
    """The store's upgrade keys as the report's player held them at `level` (none: fresh)."""
    levels, effects = curve.get(player, {}).get(level, ([1] * UPGRADE_COUNT, [1] * UPGRADE_COUNT))
    keys = {}
    for i in range(UPGRADE_COUNT):
        keys["upgrade%d_levelbutton" % i] = levels[i]
        keys["upgrade%d_level" % i] = effects[i]
    return keys


REMOTE_CONFIG = {"Revive_Shown_Rate": 0, "Collectable_Item_Rate": 0, "Collectable_Pet_Rate": 0}
# The store's own table (engine/platform/native/sqlite_store.cpp).
CREATE_SETTINGS = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT"

LOADING_SECONDS = 5.6      # the first load's loading screen, then the play button frees
RUN_SPEED = 3.0
FINISH_ALLOWANCE = 400.0   # the runway (long for a big value), the level-end popup, a margin
PROCESS_TIMEOUT = 600      # wall seconds; only a hung program takes this long
SKIPPED = 77               # ctest's skip code: a straight run checks nothing
POLL_SECONDS = 0.1         # how often the event log is looked at for the level end


def find_binary(given):
    if given:
        if os.access(given, os.X_OK):
            return given
        print("level_check: %s is not a program" % given)
        sys.exit(2)
    for folder in ("build", "build-levels", "build-auto"):
        path = os.path.join(ROOT, folder, "app", "digitrunner")
        if os.access(path, os.X_OK):
            return path
    print("level_check: no digitrunner binary found; pass --binary")
    sys.exit(2)


def has_autopilot(binary):
    try:
        out = subprocess.run([binary, "--help"], capture_output=True, text=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return False
    return "--autopilot" in out.stdout + out.stderr


def level_length(assets, file_index):
    """z of the finish line: how far the run goes before the runway."""
    path = os.path.join(assets, "levels", "Level %d.json" % file_index)
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    ends = [o["RootTransfrom"]["LocalPosition"][2] for o in data["levelObjects"] if o["Object"] == "Finish"]
    return max(ends) if ends else 200.0


def object_kinds(assets, file_name):
    """The templates a level file places (its markers and stored-inactive pickups left out)."""
    with open(os.path.join(assets, "levels", file_name + ".json"), encoding="utf-8") as f:
        objects = json.load(f)["levelObjects"]
    return {o["Object"] for o in objects if o.get("ActiveSelf", True) and o["Object"] != "LevelMarker"}


def prepare_store(folder, position, profile, extra=None, curve=None):
    db = sqlite3.connect(os.path.join(folder, "settings.db"))
    with db:
        db.execute(CREATE_SETTINGS)
        keys = {"LastLevel": position, "Money": 0}
        keys.update(PROFILES.get(profile, {}))
        if profile in ("curve", "weak"):
            keys.update(curve_keys(curve or {}, "autopilot" if profile == "curve" else "weak", position + 1))
        keys.update(extra or {})
        db.executemany("INSERT INTO settings(key, value) VALUES (?, ?)", sorted(keys.items()))
    db.close()


def read_events(path):
    events = []
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line:
                    try:
                        events.append(json.loads(line))
                    except ValueError:
                        pass  # a line cut off at the end of the run
    except OSError:
        pass
    return events


def result_from_events(events, player):
    """(result, end value, money, play seconds) of the first level end, or result None."""
    started = next((e["t"] for e in events if e.get("type") == "state" and e.get("to") == "OnGame"), None)
    ended = next((e for e in events if e.get("type") == "state" and e.get("to") in ("Win", "Fail")), None)
    completed = next((e for e in events if e.get("type") == "analytics"
                      and e.get("event") in ("level_completed", "level_failed")), None)
    params = completed.get("params", {}) if completed else {}
    seconds = round(ended["t"] - started, 2) if ended and started is not None else None
    if player == "autopilot":
        auto = next((e for e in events if e.get("type") == "autopilot"), None)
        if auto is None:
            return None, None, None, seconds
        value = auto.get("value", params.get("EndValue"))
        return auto.get("result"), value, params.get("GainedMoney"), seconds
    if ended is None:
        return None, None, None, seconds
    return ("win" if ended["to"] == "Win" else "fail"), params.get("EndValue"), params.get("GainedMoney"), seconds


def level_ended(events, player):
    if player == "autopilot":
        return any(e.get("type") == "autopilot" for e in events)
    return any(e.get("type") == "analytics" and e.get("event") in ("level_completed", "level_failed")
               for e in events)


def run_until_level_end(cmd, events_path, player):
    """Runs the program until the first level end is in its event log (then ends it), or it exits."""
    return run_until(cmd, events_path, lambda events: level_ended(events, player))


def run_until(cmd, events_path, ended):
    """Runs the program until `ended` says so of its event log (then ends it), or it exits."""
    with tempfile.TemporaryFile() as err:
        process = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err)
        waited = 0.0
        code = None
        while code is None:
            try:
                code = process.wait(timeout=POLL_SECONDS)
            except subprocess.TimeoutExpired:
                waited += POLL_SECONDS
                if ended(read_events(events_path)):
                    process.terminate()
                    process.wait()
                    code = 0  # ended by us once the result was in
                elif waited > PROCESS_TIMEOUT:
                    process.kill()
                    process.wait()
                    code = "timeout"
        err.seek(0)
        return code, err.read().decode("utf-8", "replace")


def play(job):
    binary, assets, player, profile, position, file_index, remote_path, keep, curve = job
    work = tempfile.mkdtemp(prefix="level_check_")
    try:
        data_dir = os.path.join(work, "data")
        os.makedirs(data_dir)
        prepare_store(data_dir, position, profile, curve=curve)
        events = os.path.join(work, "events.jsonl")
        budget = LOADING_SECONDS + level_length(assets, file_index) / RUN_SPEED * 1.5 + FINISH_ALLOWANCE
        cmd = [binary, "--headless", "--seed", str(position + 1), "--data-dir", data_dir,
               "--assets", assets, "--remote-config", remote_path, "--events", events,
               "--max-seconds", "%.1f" % budget]
        if player == "autopilot":
            cmd.append("--autopilot")
            if profile == "weak":
                cmd.append("--autopilot-weak")
        else:
            script = os.path.join(work, "straight.json")
            with open(script, "w", encoding="utf-8") as f:
                json.dump({"steps": [{"wait": LOADING_SECONDS}, {"tap": "buttonPlay"}, {"wait": budget},
                                     {"quit": True}]}, f)
            cmd += ["--script", script]
        code, errors = run_until_level_end(cmd, events, player)
        if keep:
            shutil.copy(events, os.path.join(keep, "%s-level%d.jsonl" % (profile, position + 1)))
        result, value, money, seconds = result_from_events(read_events(events), player)
        if result is None:
            result = "none"  # the level never ended: a hang or a crash counts as a miss
        return {"profile": profile, "level": position + 1, "file": "Level %d" % file_index, "result": result,
                "value": value, "money": money, "seconds": seconds, "exit": code,
                "stderr": errors.strip().splitlines()[-3:] if code not in (0,) else []}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def special_ended(events):
    return any(e.get("type") == "autopilot" and "kind" in e for e in events)


def play_special(job):
    """One bonus or fight run with the autopilot; the result from its event with a "kind"."""
    binary, assets, kind, profile, seed, remote_path, keep, bonus_entry, curve = job
    work = tempfile.mkdtemp(prefix="level_check_%s_" % kind)
    try:
        data_dir = os.path.join(work, "data")
        os.makedirs(data_dir)
        events = os.path.join(work, "events.jsonl")
        cmd = [binary, "--headless", "--seed", str(seed), "--data-dir", data_dir, "--assets", assets,
               "--remote-config", remote_path, "--events", events, "--autopilot",
               "--max-seconds", "%.1f" % (LOADING_SECONDS + SPECIAL_SECONDS)]
        if kind == "fight":
            prepare_store(data_dir, FIGHT_LAST_LEVEL, profile,
                          {"FightLevelEnable": 1, "selectedFlag": seed % FLAG_COUNT, "selectedName": seed % NAME_COUNT},
                          curve=curve)
        else:
            prepare_store(data_dir, BONUS_LAST_LEVEL, profile, curve=curve)
            # Before play, past the loading screen; then the autopilot plays.
            entry = [{"console": "bonus"}] if bonus_entry == "console" else [
                {"advert": "finish"}, {"tap": "bonusLevelButton"}]
            script = os.path.join(work, "bonus.json")
            with open(script, "w", encoding="utf-8") as f:
                json.dump({"steps": [{"wait": LOADING_SECONDS}] + entry +
                           [{"wait": SPECIAL_SECONDS, "autopilot": True}, {"quit": True}]}, f)
            cmd += ["--script", script]
        code, errors = run_until(cmd, events, special_ended)
        if keep:
            shutil.copy(events, os.path.join(keep, "%s-%s-seed%d.jsonl" % (profile, kind, seed)))
        all_events = read_events(events)
        end = next((e for e in all_events if e.get("type") == "autopilot" and "kind" in e), None)
        started = next((e["t"] for e in all_events if e.get("type") == "state" and e.get("to") == "OnGame"), None)
        loads = [e.get("kind") for e in all_events if e.get("type") == "scene_load"]
        result = end["result"] if end and end.get("kind") == kind else "none"
        return {"profile": profile, "level": kind, "file": "%s seed %d" % (kind, seed), "result": result,
                "value": end.get("value") if end else None, "money": end.get("money") if end else None,
                "opponent": end.get("opponentValue") if end else None,
                "seconds": round(end["t"] - started, 2) if end and started is not None else None,
                "exit": code, "loads": loads,
                "stderr": errors.strip().splitlines()[-3:] if code not in (0,) else []}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def report_special(results, profiles, kinds, quiet):
    """Prints the special levels' rows and totals; True when a target is missed."""
    missed = False
    for kind in kinds:
        for profile in profiles:
            rows = [r for r in results if r["profile"] == profile and r["level"] == kind]
            if not rows:
                continue
            low, high = SPECIAL_TARGETS[kind][profile]
            wins = [r for r in rows if r["result"] == "win"]
            share = len(wins) / len(rows)
            print("\n%s level, %s: %d/%d won (%.1f %%, target %.0f-%.0f %%)" % (
                kind, profile, len(wins), len(rows), share * 100, low * 100, high * 100))
            print("  %-16s %-5s %7s %9s %7s %7s" % ("run", "end", "value", "opponent", "money", "time"))
            for r in rows:
                if quiet and r["result"] == "win":
                    continue
                print("  %-16s %-5s %7s %9s %7s %7s%s" % (
                    r["file"], r["result"], r["value"], r["opponent"] if kind == "fight" else "-", r["money"],
                    r["seconds"], "  exit %s %s" % (r["exit"], " | ".join(r["stderr"])) if r["exit"] != 0 else ""))
            money = [r["money"] for r in rows if isinstance(r["money"], (int, float))]
            unpaid = [r for r in wins if not r["money"]]
            print("  totals: money %d (mean %.1f a run)" % (sum(money), sum(money) / len(money) if money else 0.0))
            if not low <= share <= high:
                missed = True
                print("  MISSED the %s %s target" % (kind, profile))
            if kind == "bonus" and unpaid:
                missed = True
                print("  MISSED: %d bonus run(s) ended without money paid" % len(unpaid))
    return missed


def report_weak(rows, quiet):
    """The weaker player's share of wins early and late; True when the curve misses its shape."""
    missed = False
    print("\nweak player (curve upgrades): the first levels nearly all won, the last ones not")
    for r in rows:
        if not quiet or r["result"] != "win":
            print("  %-5d %-10s %-5s %7s %7s %7s" % (r["level"], r["file"], r["result"], r["value"], r["money"],
                                                     r["seconds"]))
    early = [r for r in rows if WEAK_EARLY[0] <= r["level"] <= WEAK_EARLY[1]]
    late = [r for r in rows if r["level"] >= WEAK_LATE_FROM]
    for name, part, ok in (("levels %d-%d" % WEAK_EARLY, early, lambda s: s >= WEAK_EARLY_AT_LEAST),
                           ("levels %d-" % WEAK_LATE_FROM, late, lambda s: s < WEAK_LATE_BELOW)):
        if not part:
            continue
        share = sum(1 for r in part if r["result"] == "win") / len(part)
        target = (">= %.0f %%" % (100 * WEAK_EARLY_AT_LEAST) if part is early else "< %.0f %%" % (100 * WEAK_LATE_BELOW))
        print("  %s: %d/%d won (%.1f %%, target %s)" % (name, sum(1 for r in part if r["result"] == "win"), len(part),
                                                       100 * share, target))
        if not ok(share):
            missed = True
            print("  MISSED the weak player's %s target" % name)
    return missed


def level_range(text):
    first, _, last = text.partition("-")
    first = int(first)
    last = int(last) if last else first
    if not 1 <= first <= last <= level_gen.LEVEL_COUNT:
        raise argparse.ArgumentTypeError("levels are 1-%d" % level_gen.LEVEL_COUNT)
    return first, last


def main():
    parser = argparse.ArgumentParser(description="Plays every level headless and checks the win targets.")
    parser.add_argument("--binary")
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="folder holding levels/")
    parser.add_argument("--jobs", type=int, default=min(os.cpu_count() or 1, 6),
                        help="runs at once (default: the processors, at most 6)")
    parser.add_argument("--levels", type=level_range, default=(1, level_gen.LEVEL_COUNT),
                        help="level numbers as the player sees them, e.g. 1-20")
    parser.add_argument("--profiles", default="fresh,curve",
                        help="fresh (no upgrades), curve (the upgrades the balance report's autopilot could "
                             "afford at each level), upgraded (every upgrade at 10)")
    parser.add_argument("--weak", choices=("on", "off"), default="on",
                        help="also play the weaker player, with its curve's upgrades, on levels %d-%d and from %d"
                             % (WEAK_EARLY[0], WEAK_EARLY[1], WEAK_LATE_FROM))
    parser.add_argument("--player", choices=("auto", "autopilot", "straight"), default="auto")
    parser.add_argument("--strict", action="store_true", help="enforce the targets for a straight run too")
    parser.add_argument("--json", help="write every result to this file")
    parser.add_argument("--quiet", action="store_true", help="totals and misses only")
    parser.add_argument("--keep", help="copy each run's event log into this folder")
    parser.add_argument("--special", choices=("both", "bonus", "fight", "none"), default="both",
                        help="which special levels to play after the normal ones (autopilot only)")
    parser.add_argument("--fight-seeds", type=int, default=FIGHT_SEEDS, help="fights per profile")
    parser.add_argument("--special-only", action="store_true", help="play the special levels only")
    parser.add_argument("--bonus-entry", choices=("tap", "console"), default="tap",
                        help="how the bonus level is entered: the console's bonus command, or a granted "
                             "advert and a tap on the main panel's bonusLevelButton")
    args = parser.parse_args()

    binary = find_binary(args.binary)
    player = args.player
    if player == "auto":
        player = "autopilot" if has_autopilot(binary) else "straight"
    profiles = [p for p in args.profiles.split(",") if p]
    for p in profiles:
        if p not in PROFILES and p != "curve":
            print("level_check: unknown profile %r (fresh, curve, upgraded)" % p)
            return 2
    order = level_gen.level_sort()
    curve = read_curve()
    if not curve and ("curve" in profiles or args.weak == "on"):
        print("level_check: no balance curve in %s: curve and weak play without upgrades" % CURVE_PATH)
    weak_levels = [n for n in range(args.levels[0], args.levels[1] + 1)
                   if WEAK_EARLY[0] <= n <= WEAK_EARLY[1] or n >= WEAK_LATE_FROM]
    if args.weak == "off" or player != "autopilot" or args.special_only:
        weak_levels = []
    work = tempfile.mkdtemp(prefix="level_check_remote_")
    remote_path = os.path.join(work, "remote.json")
    with open(remote_path, "w", encoding="utf-8") as f:
        json.dump(REMOTE_CONFIG, f)
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    jobs = [(binary, args.assets, player, profile, position, order[position] - 1, remote_path, args.keep, curve)
            for profile in profiles for position in range(args.levels[0] - 1, args.levels[1])
            if not args.special_only]
    weak_jobs = [(binary, args.assets, player, "weak", n - 1, order[n - 1] - 1, remote_path, args.keep, curve)
                 for n in weak_levels]
    kinds = [] if player != "autopilot" or args.special == "none" else (
        ["bonus", "fight"] if args.special == "both" else [args.special])
    special_jobs = [(binary, args.assets, kind, profile, seed, remote_path, args.keep, args.bonus_entry, curve)
                    for kind in kinds for profile in profiles
                    for seed in (range(1, args.fight_seeds + 1) if kind == "fight" else [1])]
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            results = list(pool.map(play, jobs + weak_jobs))
            special = list(pool.map(play_special, special_jobs))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print("level_check: player %s, %s" % (player, binary))
    missed = False
    for profile in profiles if jobs else []:
        rows = [r for r in results if r["profile"] == profile]
        wins = [r for r in rows if r["result"] == "win"]
        share = len(wins) / len(rows) if rows else 0.0
        print("\n%s: %d/%d won (%.1f %%, target %.0f %%)" % (profile, len(wins), len(rows), share * 100,
                                                            TARGETS[profile] * 100))
        print("  %-5s %-10s %-5s %7s %7s %7s" % ("level", "file", "end", "value", "money", "time"))
        for r in rows:
            if args.quiet and r["result"] == "win":
                continue
            print("  %-5d %-10s %-5s %7s %7s %7s%s" % (
                r["level"], r["file"], r["result"], r["value"], r["money"], r["seconds"],
                "  exit %s %s" % (r["exit"], " | ".join(r["stderr"])) if r["exit"] != 0 else ""))
        values = [r["value"] for r in wins if isinstance(r["value"], (int, float))]
        money = [r["money"] for r in rows if isinstance(r["money"], (int, float))]
        seconds = [r["seconds"] for r in rows if isinstance(r["seconds"], (int, float))]
        print("  totals: value %d, money %d, play time %.0f s (mean %.1f s a level)" % (
            sum(values), sum(money), sum(seconds), sum(seconds) / len(seconds) if seconds else 0.0))
        if share < TARGETS[profile]:
            missed = True
            print("  MISSED the %s target" % profile)
        # Every kind of object the levels place is met in some won level.
        placed, met = set(), set()
        for r in rows:
            in_level = object_kinds(args.assets, r["file"])
            placed |= in_level
            if r["result"] == "win":
                met |= in_level
        print("  object kinds met in won levels: %d of %d" % (len(met), len(placed)))
        if placed - met:
            missed = True
            print("  MISSED: never met in a won level: %s" % ", ".join(sorted(placed - met)))
        # A run that ends below zero is lost: a win in debt means the game's end rule broke.
        in_debt = [r for r in wins if isinstance(r["value"], (int, float)) and r["value"] < 0]
        if in_debt:
            missed = True
            print("  MISSED: %d win(s) with a negative end value (levels %s)" % (
                len(in_debt), ", ".join(str(r["level"]) for r in in_debt)))
    if weak_jobs and report_weak([r for r in results if r["profile"] == "weak"], args.quiet):
        missed = True
    if report_special(special, profiles, kinds, args.quiet):
        missed = True
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(results + special, f, indent=1)
    if missed and (player == "autopilot" or args.strict):
        return 1
    if player == "straight" and not args.strict:
        print("\nlevel_check: straight run (no autopilot): targets reported, not enforced")
        return SKIPPED
    return 0


if __name__ == "__main__":
    sys.exit(main())
