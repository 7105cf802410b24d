#!/usr/bin/env python3
"""The balance report: plays the levels from a fresh install the way players would, one long
headless run per player and seed, and draws what happened level by level.

Players (docs/levels.md, "The balance report"):
  autopilot  `digitrunner --autopilot --autopilot-upgrades`: before each level it spends its
             money on the cheapest upgrade it can pay for, plays, and claims plainly
  weak       the same with --autopilot-weak: a late reaction, a shorter sight and now and then
             the wrong side of the track for a moment, seeded by the run's seed
A failed level is retried, as a player would; a run goes on until it has won --levels levels
(or its time allowance runs out, which the report says).

It writes, into --out (default docs/balance): report.json (every attempt, and per level the
win rate, end value, money, upgrade levels and seconds of each player), curve.json (the
upgrade levels each player held at each level, the least over the seeds: what the checker's
"curve" and "weak" profiles play with) and the plots win_rate.svg, value_money.svg,
upgrades.svg and length.svg. --plot-only redraws them from report.json.

Runs go in parallel, at most --jobs at once (default 6: the machine is shared).

usage: tools/balance_report.py [--binary PATH] [--assets DIR] [--seeds N] [--players autopilot,weak]
                               [--levels N] [--jobs N] [--out DIR] [--plot-only]
"""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import level_gen  # noqa: E402  (the level count)
from level_check import find_binary  # noqa: E402

PLAYERS = {"autopilot": ["--autopilot", "--autopilot-upgrades"],
           "weak": ["--autopilot", "--autopilot-upgrades", "--autopilot-weak"]}
UPGRADE_NAMES = ("bullets", "income", "start count", "fire rate", "range")
UPGRADE_COUNT = len(UPGRADE_NAMES)
SECONDS_PER_LEVEL = 400.0   # simulated: a long level, its runway, the screens between, retries
DEFAULT_OUT = os.path.join(ROOT, "docs", "balance")
# The checker's curve figures (tools/level_check.py reads them from curve.json).
EARLY, LATE_FROM = (1, 10), 101


def read_events(path):
    events = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            try:
                events.append(json.loads(line))
            except ValueError:
                pass
    return events


def attempts_from_events(events):
    """One record per level played: level, result, value, money gained, seconds, and the
    store's upgrade keys and money as the level started."""
    store = {}
    attempts = []
    started = None
    at_start = None
    current = None
    for e in events:
        kind = e.get("type")
        if kind == "store":
            store[e["key"]] = e["value"]
        elif kind == "state" and e.get("to") == "OnGame":
            started = e["t"]
            at_start = {"money": store.get("Money", 0),
                        "levels": [store.get("upgrade%d_levelbutton" % i, 1) for i in range(UPGRADE_COUNT)],
                        "effects": [store.get("upgrade%d_level" % i, 1) for i in range(UPGRADE_COUNT)]}
        elif kind == "state" and e.get("to") in ("Win", "Fail") and started is not None:
            current = {"seconds": round(e["t"] - started, 2)}
        elif kind == "analytics" and e.get("event") in ("level_completed", "level_failed") and current is not None:
            current["gained"] = e.get("params", {}).get("GainedMoney", 0)
        elif kind == "autopilot" and "kind" not in e and current is not None:
            current.update({"level": e["level"], "result": e["result"], "value": e["value"]})
            current.update(at_start or {})
            attempts.append(current)
            current = None
            started = None
    return attempts


def play_chain(job):
    binary, assets, player, seed, levels = job
    work = tempfile.mkdtemp(prefix="balance_%s_%d_" % (player, seed))
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        events = os.path.join(work, "events.jsonl")
        cmd = [binary, "--headless", "--seed", str(seed), "--data-dir", data, "--assets", assets,
               "--events", events, "--autopilot-wins", str(levels),
               "--max-seconds", "%.0f" % (SECONDS_PER_LEVEL * levels)] + PLAYERS[player]
        begun = time.time()
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        attempts = attempts_from_events(read_events(events))
        wins = sum(1 for a in attempts if a["result"] == "win")
        print("balance: %s seed %d: %d attempts, %d won, %.0f s" % (player, seed, len(attempts), wins,
                                                                   time.time() - begun), flush=True)
        return {"player": player, "seed": seed, "exit": done.returncode, "attempts": attempts,
                "finished": wins >= levels, "stderr": done.stderr.strip().splitlines()[-3:]}
    finally:
        shutil.rmtree(work, ignore_errors=True)


def mean(values):
    values = [v for v in values if isinstance(v, (int, float))]
    return sum(values) / len(values) if values else None


def per_level(chains, player, levels):
    """Per level: attempts, wins, win rate, mean end value and money of the wins, mean seconds,
    mean and least upgrade levels at its start (first attempt of each seed)."""
    rows = []
    runs = [c for c in chains if c["player"] == player]
    for level in range(1, levels + 1):
        tries = [a for c in runs for a in c["attempts"] if a["level"] == level]
        wins = [a for a in tries if a["result"] == "win"]
        firsts = [next(a for a in c["attempts"] if a["level"] == level) for c in runs
                  if any(a["level"] == level for a in c["attempts"])]
        rows.append({
            "level": level, "attempts": len(tries), "wins": len(wins),
            "win_rate": len(wins) / len(tries) if tries else None,
            "value": mean([a["value"] for a in wins]), "gained": mean([a.get("gained") for a in wins]),
            "money": mean([a.get("money") for a in firsts]), "seconds": mean([a.get("seconds") for a in tries]),
            "upgrades": [mean([a["levels"][i] for a in firsts if "levels" in a]) for i in range(UPGRADE_COUNT)],
            "least_effects": [min(a["effects"][i] for a in firsts) if firsts else 1 for i in range(UPGRADE_COUNT)],
            "least_levels": [min(a["levels"][i] for a in firsts) if firsts else 1 for i in range(UPGRADE_COUNT)],
        })
    return rows


def band_rate(rows, first, last):
    tries = sum(r["attempts"] for r in rows if first <= r["level"] <= last)
    wins = sum(r["wins"] for r in rows if first <= r["level"] <= last)
    return wins / tries if tries else None


def summary(report):
    lines = []
    for player, rows in report["levels"].items():
        levels = len(rows)
        early = band_rate(rows, *EARLY)
        late = band_rate(rows, LATE_FROM, levels)
        whole = band_rate(rows, 1, levels)
        lost = [r["level"] for r in rows if r["attempts"] > r["wins"]]
        lines.append("%s: won %s of attempts over all levels, %s in levels %d-%d, %s from level %d; "
                     "levels with a lost attempt: %d%s" % (
                         player, pct(whole), pct(early), EARLY[0], EARLY[1], pct(late), LATE_FROM, len(lost),
                         " (%s)" % ", ".join(map(str, lost[:20])) + (" ..." if len(lost) > 20 else "") if lost else ""))
    for chain in report["chains"]:
        if not chain["finished"]:
            lines.append("%s seed %d did not reach the end (exit %s)" % (chain["player"], chain["seed"], chain["exit"]))
    return lines


def pct(share):
    return "-" if share is None else "%.1f %%" % (100 * share)


# --- plots: plain SVG ---

W, H = 760, 300
LEFT, RIGHT, TOP, BOTTOM = 60, 20, 30, 40
COLOURS = {"autopilot": "#1f77b4", "weak": "#d62728"}
UPGRADE_COLOURS = ("#1f77b4", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b")


class Plot:
    def __init__(self, title, levels, y_max, y_label, log=False, y_min=0.0):
        self.levels, self.log = levels, log
        self.y_min, self.y_max = y_min, y_max
        self.parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
                      'font-family="sans-serif" font-size="11">' % (W, H, W, H),
                      '<rect width="100%" height="100%" fill="white"/>',
                      '<text x="%d" y="18" font-size="13" font-weight="bold">%s</text>' % (LEFT, escape(title))]
        self.legend_y = TOP + 4
        self.axes(y_label)

    def x(self, level):
        return LEFT + (level - 1) / max(self.levels - 1, 1) * (W - LEFT - RIGHT)

    def y(self, value):
        lo, hi = self.y_min, self.y_max
        if self.log:
            value, lo, hi = math.log10(max(value, 1)), math.log10(max(lo, 1)), math.log10(hi)
        share = (value - lo) / (hi - lo) if hi > lo else 0
        return H - BOTTOM - min(max(share, 0), 1) * (H - TOP - BOTTOM)

    def axes(self, y_label):
        p = self.parts
        p.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="black"/>' % (LEFT, H - BOTTOM, W - RIGHT, H - BOTTOM))
        p.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="black"/>' % (LEFT, TOP, LEFT, H - BOTTOM))
        for level in [1] + list(range(20, self.levels + 1, 20)):
            x = self.x(level)
            p.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#ddd"/>' % (x, TOP, x, H - BOTTOM))
            p.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x, H - BOTTOM + 14, level))
        p.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % ((LEFT + W - RIGHT) // 2, H - 6))
        for tick in self.ticks():
            y = self.y(tick)
            p.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (LEFT, y, W - RIGHT, y))
            p.append('<text x="%d" y="%.1f" text-anchor="end">%s</text>' % (LEFT - 4, y + 4, short(tick)))
        p.append('<text x="14" y="%d" transform="rotate(-90 14 %d)" text-anchor="middle">%s</text>' % (
            (TOP + H - BOTTOM) // 2, (TOP + H - BOTTOM) // 2, escape(y_label)))

    def ticks(self):
        if self.log:
            top = int(math.ceil(math.log10(max(self.y_max, 10))))
            return [10 ** k for k in range(0, top + 1)]
        step = nice_step(self.y_max - self.y_min)
        ticks, t = [], self.y_min
        while t <= self.y_max + 1e-9:
            ticks.append(t)
            t += step
        return ticks

    def line(self, points, colour, name, dashed=False, width=1.6, dots=False):
        points = [(lv, v) for lv, v in points if v is not None]
        if not points:
            return
        path = " ".join("%.1f,%.1f" % (self.x(lv), self.y(v)) for lv, v in points)
        dash = ' stroke-dasharray="5,3"' if dashed else ""
        if dots:
            for lv, v in points:
                self.parts.append('<circle cx="%.1f" cy="%.1f" r="1.8" fill="%s" fill-opacity="0.45"/>' % (
                    self.x(lv), self.y(v), colour))
        else:
            self.parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%.1f"%s/>' % (
                path, colour, width, dash))
        if name:
            x = W - RIGHT - 150
            self.parts.append('<rect x="%d" y="%d" width="150" height="14" fill="white" fill-opacity="0.85"/>' % (
                x - 4, self.legend_y - 7))
            self.parts.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2"%s/>' % (
                x, self.legend_y, x + 18, self.legend_y, colour, dash))
            self.parts.append('<text x="%d" y="%d">%s</text>' % (x + 22, self.legend_y + 4, escape(name)))
            self.legend_y += 14

    def hline(self, value, label):
        y = self.y(value)
        self.parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#888" stroke-dasharray="2,3"/>' % (
            LEFT, y, W - RIGHT, y))
        self.parts.append('<text x="%d" y="%.1f" fill="#666">%s</text>' % (LEFT + 4, y - 3, escape(label)))

    def write(self, path):
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(self.parts + ["</svg>"]) + "\n")


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def short(value):
    if value >= 1e6:
        return "%gM" % (value / 1e6)
    if value >= 1e3:
        return "%gk" % (value / 1e3)
    return "%g" % value


def nice_step(span):
    raw = span / 5 if span > 0 else 1
    power = 10 ** math.floor(math.log10(raw))
    for m in (1, 2, 5, 10):
        if raw <= m * power:
            return m * power
    return 10 * power


def moving(rows, key, window=10):
    """The mean of `key` over a window of levels ending at each level (pooled for rates)."""
    points = []
    for i, r in enumerate(rows):
        part = rows[max(0, i - window + 1):i + 1]
        if key == "win_rate":
            tries = sum(p["attempts"] for p in part)
            points.append((r["level"], sum(p["wins"] for p in part) / tries if tries else None))
        else:
            points.append((r["level"], mean([p[key] for p in part])))
    return points


def plots(report, out):
    levels = report["level_count"]
    data = report["levels"]
    players = [p for p in ("autopilot", "weak") if p in data]
    plot = Plot("Win rate per level (share of attempts won; line: last 10 levels)", levels, 1.0, "win rate")
    for p in players:
        plot.line([(r["level"], r["win_rate"]) for r in data[p]], COLOURS[p], None, dots=True)
        plot.line(moving(data[p], "win_rate"), COLOURS[p], p)
    plot.hline(0.8, "80 %")
    plot.write(os.path.join(out, "win_rate.svg"))

    top = max([r[k] or 1 for p in players for r in data[p] for k in ("value", "gained", "money")] + [10])
    plot = Plot("End value of a won level and money won (log scale; mean of the last 10 levels)", levels, top,
                "value / money", log=True, y_min=1)
    for p in players:
        plot.line(moving(data[p], "value"), COLOURS[p], p + ": end value")
        plot.line(moving(data[p], "gained"), COLOURS[p], p + ": money won", dashed=True)
    plot.write(os.path.join(out, "value_money.svg"))

    top = max([u or 1 for p in players for r in data[p] for u in r["upgrades"]] + [5])
    plot = Plot("Upgrade levels at the start of each level (solid: autopilot, dashed: weak)", levels,
                float(top), "displayed level", y_min=1.0)
    for p in players:
        for i, name in enumerate(UPGRADE_NAMES):
            plot.line([(r["level"], r["upgrades"][i]) for r in data[p]], UPGRADE_COLOURS[i],
                      name if p == players[0] else None, dashed=p == "weak")
    plot.write(os.path.join(out, "upgrades.svg"))

    top = max([r["seconds"] or 0 for p in players for r in data[p]] + [60])
    plot = Plot("Level length: seconds from play to the level's end (line: last 10 levels)", levels, top * 1.1,
                "seconds")
    for p in players:
        plot.line([(r["level"], r["seconds"]) for r in data[p]], COLOURS[p], None, dots=True)
        plot.line(moving(data[p], "seconds"), COLOURS[p], p)
    plot.write(os.path.join(out, "length.svg"))


def main():
    parser = argparse.ArgumentParser(description="Plays the levels as players would and plots the balance.")
    parser.add_argument("--binary")
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--seeds", type=int, default=3)
    parser.add_argument("--players", default="autopilot,weak")
    parser.add_argument("--levels", type=int, default=level_gen.LEVEL_COUNT)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("--plot-only", action="store_true", help="redraw the plots from the report in --out")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    report_path = os.path.join(args.out, "report.json")
    if args.plot_only:
        with open(report_path, encoding="utf-8") as f:
            report = json.load(f)
    else:
        binary = find_binary(args.binary)
        players = [p for p in args.players.split(",") if p]
        for p in players:
            if p not in PLAYERS:
                print("balance: unknown player %r (%s)" % (p, ", ".join(PLAYERS)))
                return 2
        jobs = [(binary, args.assets, p, seed, args.levels) for p in players for seed in range(1, args.seeds + 1)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(args.jobs, len(jobs)))) as pool:
            chains = list(pool.map(play_chain, jobs))
        report = {"level_count": args.levels, "seeds": args.seeds, "chains": chains,
                  "levels": {p: per_level(chains, p, args.levels) for p in players}}
        with open(report_path, "w", encoding="utf-8", newline="\n") as f:
            json.dump(report, f, separators=(",", ":"))
            f.write("\n")
        curve = {p: [{"level": r["level"], "upgrade_levels": r["least_levels"], "upgrade_effects": r["least_effects"]}
                     for r in rows] for p, rows in report["levels"].items()}
        with open(os.path.join(args.out, "curve.json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(curve, f, indent=None, separators=(",", ":"))
            f.write("\n")
    report["summary"] = summary(report)
    plots(report, args.out)
    for line in report["summary"]:
        print("balance: " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
