#!/usr/bin/env python3
"""Checks the balance report's reading of an event log and its sums: a retried level counts
each attempt, the upgrades and money are the store's as the level began, a run cut short
says so, and the plots are written from a small report. Leaves out playing (the report
itself does that)."""
import os
import sys
import tempfile
import unittest
import xml.dom.minidom

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import balance_report  # noqa: E402


def store(t, key, value):
    return {"t": t, "type": "store", "key": key, "value": value}


def state(t, to):
    return {"t": t, "type": "state", "to": to}


def level_end(t, level, result, value, gained):
    return [state(t, "Win" if result == "win" else "Fail"),
            {"t": t, "type": "analytics", "event": "level_completed" if result == "win" else "level_failed",
             "params": {"GainedMoney": gained} if result == "win" else {}},
            {"t": t, "type": "autopilot", "level": level, "result": result, "value": value}]


# Level 1 won; before level 2 the fire rate is bought; level 2 lost once, then won; a special
# level's end (with "kind") is not a level attempt.
EVENTS = ([store(0, "Money", 0), state(5, "OnGame")] + level_end(55, 1, "win", 40, 300) +
          [store(60, "Money", 475), store(61, "upgrade3_levelbutton", 2), store(61, "upgrade3_level", 2),
           store(61, "Money", 75), state(66, "OnGame")] + level_end(80, 2, "fail", -3, 0) +
          [state(90, "OnGame")] + level_end(150, 2, "win", 12, 200) +
          [{"t": 160, "type": "autopilot", "kind": "bonus", "level": 3, "result": "win", "value": 9}])


class ReadsTheLog(unittest.TestCase):
    def test_each_attempt_with_the_store_as_it_began(self):
        attempts = balance_report.attempts_from_events(EVENTS)
        self.assertEqual([(a["level"], a["result"]) for a in attempts], [(1, "win"), (2, "fail"), (2, "win")])
        self.assertEqual([a["seconds"] for a in attempts], [50, 14, 60])
        self.assertEqual(attempts[0]["levels"], [1, 1, 1, 1, 1])
        self.assertEqual(attempts[1]["levels"], [1, 1, 1, 2, 1], "the fire rate bought before level 2")
        self.assertEqual(attempts[2]["levels"], [1, 1, 1, 2, 1])
        self.assertEqual(attempts[0]["gained"], 300)
        self.assertEqual(attempts[1]["money"], 75, "what was left after the purchase")

    def test_per_level_rates_pool_the_seeds_and_count_retries(self):
        chains = [{"player": "weak", "seed": s, "attempts": balance_report.attempts_from_events(EVENTS),
                   "finished": s == 1, "exit": 0} for s in (1, 2)]
        rows = balance_report.per_level(chains, "weak", 2)
        self.assertEqual((rows[0]["attempts"], rows[0]["wins"], rows[0]["win_rate"]), (2, 2, 1.0))
        self.assertEqual((rows[1]["attempts"], rows[1]["wins"], rows[1]["win_rate"]), (4, 2, 0.5))
        self.assertEqual(rows[1]["least_levels"], [1, 1, 1, 2, 1], "the first attempt's upgrades")
        report = {"level_count": 2, "chains": chains, "levels": {"weak": rows}}
        lines = balance_report.summary(report)
        self.assertIn("levels with a lost attempt: 1 (2)", lines[0])
        self.assertTrue(any("seed 2 did not reach the end" in line for line in lines))

    def test_plots_are_well_formed_svg(self):
        chains = [{"player": p, "seed": 1, "attempts": balance_report.attempts_from_events(EVENTS),
                   "finished": True, "exit": 0} for p in ("autopilot", "weak")]
        report = {"level_count": 2, "chains": chains,
                  "levels": {p: balance_report.per_level(chains, p, 2) for p in ("autopilot", "weak")}}
        with tempfile.TemporaryDirectory() as out:
            balance_report.plots(report, out)
            for name in ("win_rate.svg", "value_money.svg", "upgrades.svg", "length.svg"):
                document = xml.dom.minidom.parse(os.path.join(out, name))
                self.assertEqual(document.documentElement.tagName, "svg", name)
                self.assertTrue(document.getElementsByTagName("polyline"), name)


if __name__ == "__main__":
    unittest.main()
