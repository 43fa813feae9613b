#!/usr/bin/env python3
"""The balance report: the whole game played headless by the bot, checked against its goals.

    python3 tools/balance/balance.py --build build [--paces 1,1.67,2.5,3.5] [--seeds 5] [--jobs N]
                                     [--out docs/balance.md] [--runs runs.json]

At every pace (the bot's delays times the pace: 1 a skilled player, 1.67 a relaxed one, 3.5 a
first-time player) and seed, a greedy player plays the whole campaign (build/tools/balance/
balance_play --campaign: donut 1 to 10, burger 1 to 20, donut 11 to 20, coins carried over, a lost
level played again, the cheapest upgrade of the level's kitchen the coins reach bought after each
play). Every level's runs are the first plays of those campaigns, each in the kitchen that player
owns by then. Beside them: every level in the stock kitchen, each upgrade's gain at pace 1.67 (the
levels after its purchase played again without it) and each power-up's gain at paces 1, 2.5 and
3.5 (the levels played again with it). The plays run in parallel over the machine's cores; the
report is docs/balance.md with SVG charts beside it. `make balance` runs it.
"""

import argparse
import concurrent.futures
import datetime
import json
import os
import statistics
import subprocess
import sys
import time
from dataclasses import dataclass

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import charts  # noqa: E402
import goals  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_PACES = (1.0, 1.67, 2.5, 3.5)
SKILLED, RELAXED, SLOW, FIRST_TIME = 1.0, 1.67, 2.5, 3.5
POWER_UP_PACES = (1.0, 2.5, 3.5)
# The power-ups: their count key, the shop's buy operation, and what the report calls them.
POWER_UPS = (("3CustomerMorePower", "Buy3CustomerBoost", "three extra customers"),
             ("BurnStopperPower", "BuyBurnProofer", "burn proofer"),
             ("TimeStopperPower", "BuyTimeStopper", "time stopper"))
AREA_OF_MAP = {"3.0.DonutSelectionScene": "donut", "4.0.BurgerSelectionScene": "burger"}
MAP_OF_AREA = {area: m for m, area in AREA_OF_MAP.items()}
# An upgrade's gain is measured over this many levels of its kitchen after its purchase.
PAYBACK_WINDOW = 10
COLOURS = {1.0: "#e0573a", 1.67: "#f2a541", 2.5: "#3a8fb7", 3.5: "#7c5cbf", "target": "#5b4636"}


@dataclass
class Play:
    """One level played: what balance_play --level or one attempt of --campaign reports."""
    score: int = None
    stars: int = None
    served: int = 0
    thrown: int = 0
    error: str = ""
    seconds: float = 0  # from the start button to the result

    @staticmethod
    def of(d):
        return Play(d["score"], d["stars"], d["served"], d["thrown"], d["error"], d.get("seconds", 0))


def run_json(args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("balance: %s: %s" % (" ".join(args[:2]), done.stderr.strip()))
    return json.loads(done.stdout)


class Tool:
    def __init__(self, build):
        self.build = build
        self.play_binary = os.path.join(build, "tools", "balance", "balance_play")

    def table(self):
        return run_json([os.path.join(self.build, "tools", "balance", "balance_levels"), "--assets",
                         os.path.join(self.build, "assets")])

    def campaign(self, pace, seed):
        return run_json([self.play_binary, "--build", self.build, "--pace", str(pace), "--seed", str(seed),
                         "--campaign"])

    def level(self, area, level, pace, seed, owned=(), sets=()):
        args = [self.play_binary, "--build", self.build, "--pace", str(pace), "--seed", str(seed), "--level",
                "%s:%d" % (MAP_OF_AREA[area], level)]
        for flag in owned:
            args += ["--own", flag]
        for key, value in sets:
            args += ["--set", "%s=%d" % (key, value)]
        return Play.of(run_json(args))


# ---- What was played ----------------------------------------------------------------------------

class Measures:
    """Every play of the report, by what it measures."""

    def __init__(self, table, paces, seeds):
        self.table, self.paces, self.seeds = table, paces, seeds
        self.levels = {AREA_OF_MAP[m["map"]]: m["levels"] for m in table["maps"]}
        self.upgrades = table["upgrades"]
        self.trajectories = {}  # (pace, seed) -> campaign steps
        self.stock = {}         # (area, level, pace, seed) -> Play
        self.without = {}       # (flag, seed, campaign index) -> Play at pace 1.67 without that upgrade
        self.powered = {}       # (key, pace, seed, area, level) -> Play with that power-up used
        self.plays = 0

    def campaign_length(self):
        return sum(len(v) for v in self.levels.values())

    def first_play(self, pace, seed, area, level):
        """The trajectory's first play of that level and the flags it owned; (None, None) when the
        player never got there."""
        for step in self.trajectories.get((pace, seed), []):
            if step["area"] == area and step["level"] == level:
                return Play.of(step["attempts"][0]), step["owned"]
        return None, None

    def greedy(self, pace, area, level):
        plays = [self.first_play(pace, s, area, level)[0] for s in range(1, self.seeds + 1)]
        return [p for p in plays if p is not None and not p.error]

    def stars_by_level(self, pace, area, kitchen="greedy"):
        """Each level's stars run by run; a campaign that gave up before a level counts there as a
        run without a star, since that player never got to play it."""
        out = {}
        for lv in self.levels[area]:
            n = lv["level"]
            if kitchen == "greedy":
                plays = [self.first_play(pace, s, area, n)[0] for s in range(1, self.seeds + 1)]
                out[n] = [0 if p is None else p.stars for p in plays if p is None or not p.error]
            else:
                plays = [self.stock[(area, n, pace, s)] for s in range(1, self.seeds + 1) if (area, n, pace, s) in self.stock]
                out[n] = [p.stars for p in plays if not p.error]
        return out

    def errors(self):
        found = [p for p in self.stock.values() if p.error] + [p for p in self.without.values() if p.error] + \
                [p for p in self.powered.values() if p.error]
        for steps in self.trajectories.values():
            found += [Play.of(a) for s in steps for a in s["attempts"] if a["error"]]
        return found


def play_everything(tool, m, jobs):
    """Campaigns and stock plays first, then what needs the campaigns' kitchens."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        camps = {(p, s): pool.submit(tool.campaign, p, s) for p in m.paces for s in range(1, m.seeds + 1)}
        stock = {(a, lv["level"], p, s): pool.submit(tool.level, a, lv["level"], p, s)
                 for a, lvs in m.levels.items() for lv in lvs for p in m.paces for s in range(1, m.seeds + 1)}
        for k, f in camps.items():
            m.trajectories[k] = f.result()
        for k, f in stock.items():
            m.stock[k] = f.result()
        later = {}
        if RELAXED in m.paces:
            for s in range(1, m.seeds + 1):
                steps = m.trajectories[(RELAXED, s)]
                for i, step in enumerate(steps):
                    for j in payback_window(steps, i):
                        for flag in bought_in(step):
                            owned = [f for f in steps[j]["owned"] if f != flag]
                            later[("without", flag, s, j)] = pool.submit(
                                tool.level, steps[j]["area"], steps[j]["level"], RELAXED, s, owned)
        for pace in (p for p in POWER_UP_PACES if p in m.paces):
            for s in range(1, m.seeds + 1):
                for step in m.trajectories[(pace, s)]:
                    for key, _, _ in POWER_UPS:
                        later[("powered", key, pace, s, step["area"], step["level"])] = pool.submit(
                            tool.level, step["area"], step["level"], pace, s, step["owned"], [(key, 1)])
        for k, f in later.items():
            if k[0] == "without":
                m.without[k[1:]] = f.result()
            else:
                m.powered[k[1:]] = f.result()
    m.plays = len(m.stock) + len(m.without) + len(m.powered) + sum(
        len(s["attempts"]) for steps in m.trajectories.values() for s in steps)


def bought_in(step):
    return step["bought"]


def payback_window(steps, i):
    """The campaign indices of the next PAYBACK_WINDOW levels of step i's kitchen after it."""
    area = steps[i]["area"]
    return [j for j in range(i + 1, len(steps)) if steps[j]["area"] == area][:PAYBACK_WINDOW]


# ---- Figures ------------------------------------------------------------------------------------

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def mean(values):
    values = [v for v in values if v is not None]
    return statistics.fmean(values) if values else None


def purchases(steps):
    """{flag: campaign level (1-based) after which it was bought}"""
    return {flag: i + 1 for i, s in enumerate(steps) for flag in s["bought"]}


def upgrade_gains(m):
    """{flag: (mean gain a level at pace 1.67, levels measured)} over every trajectory that bought it."""
    gains = {}
    for s in range(1, m.seeds + 1):
        steps = m.trajectories.get((RELAXED, s), [])
        for i, step in enumerate(steps):
            for flag in step["bought"]:
                for j in payback_window(steps, i):
                    with_it = Play.of(steps[j]["attempts"][0])
                    without = m.without.get((flag, s, j))
                    if without and not without.error and not with_it.error:
                        gains.setdefault(flag, []).append(with_it.score - without.score)
    return {flag: (mean(g), len(g)) for flag, g in gains.items()}


def payback_levels(m):
    gains = upgrade_gains(m)
    out = {}
    for u in m.upgrades:
        g = gains.get(u["flag"], (None, 0))[0]
        out[u["flag"]] = u["price"] / g if g and g > 0 else None
    return out


def difficulty(m, area):
    ratios = []
    for lv in m.levels[area]:
        med = median([p.score for p in m.greedy(SKILLED, area, lv["level"])])
        ratios.append(lv["target"] / med if med else None)
    return ratios


def highest_targets(m, area):
    """Each level's highest target the skilled player's runs allow (goals.highest_targets)."""
    if SKILLED not in m.paces:
        return [None] * len(m.levels[area])
    scores = [[p.score for p in m.greedy(SKILLED, area, lv["level"])] for lv in m.levels[area]]
    return goals.highest_targets([min(s) if s else None for s in scores], [median(s) for s in scores])


def last_purchase(m, steps):
    bought = purchases(steps)
    if len(bought) < len(m.upgrades):
        return None
    return max(bought.values())


def first_purchase(steps):
    bought = purchases(steps)
    return min(bought.values()) if bought else None


# ---- Goals --------------------------------------------------------------------------------------

def level_goals(m, area):
    levels = [lv["level"] for lv in m.levels[area]]
    found = []
    if SKILLED in m.paces:
        found.append(("pace 1 (skilled): three stars on every run of every level",
                      goals.every_run_three_stars(m.stars_by_level(SKILLED, area), levels)))
    if RELAXED in m.paces:
        found.append(("pace 1.67 (relaxed): two stars or more on 90 % of runs, three stars on 50 to 90 % of the runs "
                      "of levels 11 to 20", goals.relaxed_player(m.stars_by_level(RELAXED, area), levels)))
    if SLOW in m.paces:
        s = m.stars_by_level(SLOW, area)
        found.append(("pace 2.5: a star on 90 % of the runs of levels 1 to 10", goals.wins_share(s, 1, 10, 0.9)))
        found.append(("pace 2.5: a star on 60 % of the runs of levels 11 to 20", goals.wins_share(s, 11, 20, 0.6)))
    if FIRST_TIME in m.paces:
        found.append(("pace 3.5 (first time): every run of levels 1 to 10 won",
                      goals.wins_share(m.stars_by_level(FIRST_TIME, area), 1, 10, 1.0)))
        found.append(("pace 3.5 (first time): every run of levels 1 to 5 won in the stock kitchen",
                      goals.wins_share(m.stars_by_level(FIRST_TIME, area, "stock"), 1, 5, 1.0)))
    if SKILLED in m.paces:
        found.append(("target over median score at pace 1 never falls from one level to the next",
                      goals.never_falls(difficulty(m, area), levels)))
    found.append(("no two levels share customers and seconds, or customers and orders", goals.no_repeats(m.levels[area])))
    found.append(("workload (order items asked a minute) rises, but for an easier fifth level",
                  goals.workload_rises(m.levels[area])))
    return found


def economy_goals(m):
    if RELAXED not in m.paces:
        return []
    steps = [m.trajectories[(RELAXED, s)] for s in range(1, m.seeds + 1)]
    return [("pace 1.67: the first upgrade affordable within the first two levels",
             goals.first_purchase_within([first_purchase(t) for t in steps], 2)),
            ("pace 1.67: every upgrade owned, but only after 70 % of the campaign",
             goals.everything_owned_late([last_purchase(m, t) for t in steps], m.campaign_length())),
            ("pace 1.67: every upgrade pays its price back in 3 to 10 levels", goals.payback(payback_levels(m)))]


# ---- Report -------------------------------------------------------------------------------------

def pace_name(p):
    return "%g" % p


def star_digits(plays):
    return "".join("–" if p.error else str(p.stars) for p in plays) or "–"


def level_table(m, area):
    head = ["Level", "Customers", "Seconds", "Items", "New", "Kinds", "Workload", "Target", "highest target"]
    head += ["med %s" % pace_name(p) for p in m.paces] + ["stars %s" % pace_name(p) for p in m.paces]
    played = [p for p in (SKILLED, RELAXED) if p in m.paces]
    head += ["target / med 1"] + ["played s %s" % pace_name(p) for p in played]
    rows = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    ratios = difficulty(m, area) if SKILLED in m.paces else [None] * len(m.levels[area])
    highest = highest_targets(m, area)
    for lv, ratio, most in zip(m.levels[area], ratios, highest):
        n = lv["level"]
        row = [str(n), str(lv["customers"]), str(lv["seconds"]), str(lv["maxOrderItems"]), lv["newEntry"] or "",
               str(len(lv["customerKinds"])) if lv.get("customerKinds") else "all", "%.1f" % goals.workload(lv),
               str(lv["target"]), charts.fmt(most)]
        row += [charts.fmt(median([p.score for p in m.greedy(p, area, n)])) for p in m.paces]
        row += [star_digits([m.first_play(p, s, area, n)[0] or Play(error="never played")
                             for s in range(1, m.seeds + 1)]) for p in m.paces]
        row.append("–" if ratio is None else "%.2f" % ratio)
        for p in played:
            took = median([x.seconds for x in m.greedy(p, area, n)])
            row.append(charts.fmt(None if took is None else round(took)))
        rows.append("| " + " | ".join(row) + " |")
    return rows


def stock_table(m, area):
    head = ["Level"] + ["stock med %s" % pace_name(p) for p in m.paces] + ["stock stars %s" % pace_name(p)
                                                                            for p in m.paces]
    rows = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for lv in m.levels[area]:
        n = lv["level"]
        plays = {p: [m.stock[(area, n, p, s)] for s in range(1, m.seeds + 1)] for p in m.paces}
        row = [str(n)] + [charts.fmt(median([x.score for x in plays[p] if not x.error])) for p in m.paces]
        row += [star_digits(plays[p]) for p in m.paces]
        rows.append("| " + " | ".join(row) + " |")
    return rows


def campaign_rows(m):
    head = ["Pace", "levels played", "plays lost", "gave up at", "coins at the end", "first upgrade after",
            "every upgrade after"]
    rows = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for p in m.paces:
        ts = [m.trajectories[(p, s)] for s in range(1, m.seeds + 1)]
        played = [len(t) for t in ts]
        lost = [sum(1 for step in t for a in step["attempts"] if a["stars"] == 0) for t in ts]
        gave = ["%s %d" % (t[-1]["area"], t[-1]["level"]) for t in ts if t and not won(t[-1])]
        rows.append("| %s | %s | %s | %s | %s | %s | %s |" % (
            pace_name(p), charts.fmt(median(played)), " / ".join(map(str, lost)), ", ".join(gave) or "–",
            charts.fmt(median([t[-1]["coinsAfter"] for t in ts if t])),
            " / ".join(charts.fmt(first_purchase(t)) for t in ts),
            " / ".join("never" if last_purchase(m, t) is None else str(last_purchase(m, t)) for t in ts)))
    return rows


def won(step):
    a = step["attempts"][-1]
    return not a["error"] and a["stars"] >= 1


def upgrade_rows(m):
    gains = upgrade_gains(m)
    paid = payback_levels(m)
    head = ["Upgrade", "Kitchen", "Price", "bought after campaign level, pace 1.67 (median)", "pace 1 (median)",
            "gain a level, pace 1.67", "levels measured", "pays back in levels"]
    rows = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    by = {p: [purchases(m.trajectories[(p, s)]) for s in range(1, m.seeds + 1)] for p in m.paces}
    for u in sorted(m.upgrades, key=lambda u: (u["area"] != "donut", u["price"])):
        at = lambda p: charts.fmt(median([b.get(u["flag"]) for b in by.get(p, [])]))  # noqa: E731
        g, n = gains.get(u["flag"], (None, 0))
        rows.append("| %s (%s) | %s | %d | %s | %s | %s | %d | %s |" % (
            u["operation"], u["flag"], u["area"], u["price"], at(RELAXED), at(SKILLED),
            "–" if g is None else "%+.0f" % g, n, "never" if paid[u["flag"]] is None else "%.1f" % paid[u["flag"]]))
    return rows


def power_up_rows(m):
    prices = {p["operation"]: p["price"] for p in m.table.get("powerUps", [])}
    head = ["Power-up", "Price", "Pace", "extra coins a level (mean)", "levels 1-10", "levels 11-20",
            "extra stars a level", "lost plays it wins", "plays it costs a star"]
    rows = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for key, op, name in POWER_UPS:
        for p in (x for x in POWER_UP_PACES if x in m.paces):
            diffs, early, late, stars, saved, costs, lost = [], [], [], [], 0, 0, 0
            for (k, pace, s, area, n), with_it in m.powered.items():
                if k != key or pace != p or with_it.error:
                    continue
                base, _ = m.first_play(p, s, area, n)
                if base is None or base.error:
                    continue
                d = with_it.score - base.score
                diffs.append(d)
                (early if n <= 10 else late).append(d)
                stars.append(with_it.stars - base.stars)
                lost += base.stars == 0
                saved += base.stars == 0 and with_it.stars >= 1
                costs += with_it.stars < base.stars
            rows.append("| %s | %s | %s | %s | %s | %s | %s | %s | %d |" % (
                name, prices.get(op, "–"), pace_name(p), "–" if not diffs else "%+.0f" % mean(diffs),
                "–" if not early else "%+.0f" % mean(early), "–" if not late else "%+.0f" % mean(late),
                "–" if not stars else "%+.2f" % mean(stars), "%d of %d" % (saved, lost), costs))
    return rows


def score_chart(m, area):
    lvs = m.levels[area]
    xs = [lv["level"] for lv in lvs]
    series = [charts.Series("target", COLOURS["target"], [lv["target"] for lv in lvs], dash="6 4")]
    for p in m.paces:
        series.append(charts.Series("median, pace %s" % pace_name(p), COLOURS.get(p, "#888888"),
                                    [median([x.score for x in m.greedy(p, area, n)]) for n in xs]))
    els, _, _ = charts.panel(0, 0, 900, 420, "%s: score against target (greedy kitchen)" % area.capitalize(), xs,
                             series, "coins")
    return charts.svg(900, 420, els)


def campaign_chart(m):
    pace_steps = {p: m.trajectories[(p, 1)] for p in m.paces}
    longest = max(pace_steps.values(), key=len)
    xs = ["%s%d" % (s["area"][0].upper(), s["level"]) for s in longest]
    coins = [charts.Series("coins, pace %s" % pace_name(p), COLOURS.get(p, "#888888"),
                           [s["coinsAfter"] for s in t] + [None] * (len(xs) - len(t))) for p, t in pace_steps.items()]
    els, _, _ = charts.panel(0, 0, 900, 420, "The campaign (seed 1): coin total after each level, upgrades bought",
                             xs, coins, "coins", xlabel="campaign level (D donut, B burger)", ticks_every=5)
    owned = [charts.Series("upgrades owned, pace %s" % pace_name(p), COLOURS.get(p, "#888888"),
                           [len(s["owned"]) + len(s["bought"]) for s in t] + [None] * (len(xs) - len(t)))
             for p, t in pace_steps.items()]
    more, _, _ = charts.panel(0, 440, 900, 420, "Upgrades owned after each level (of %d)" % len(m.upgrades), xs, owned,
                              "upgrades", xlabel="campaign level (D donut, B burger)", ymax=len(m.upgrades),
                              ticks_every=5)
    return charts.svg(900, 860, els + more)


def goals_line(failing):
    if not failing:
        return "Every goal holds"
    return "1 goal does not hold" if failing == 1 else "%d goals do not hold" % failing


def goal_lines(found):
    return ["- %s: %s (%s)" % (name, "holds" if f.holds else "**does not hold**", f.detail) for name, f in found]


def report(m, jobs, seconds, out_dir):
    all_goals = [(area, level_goals(m, area)) for area in m.levels] + [("economy", economy_goals(m))]
    failing = sum(1 for _, found in all_goals for _, f in found if not f.holds)
    lines = ["# Balance", "",
             "Produced by `make balance` (tools/balance/balance.py) on %s: %d plays of the headless game with the bot "
             "(%d at a time) in %.0f s: at the paces %s, %d seeds each, the whole campaign as a greedy player, every "
             "level in the stock kitchen, each upgrade's gain and each power-up's gain." % (
                 datetime.date.today().isoformat(), m.plays, jobs, seconds, ", ".join(map(pace_name, m.paces)),
                 m.seeds), "",
             "**%s.**" % goals_line(failing), "",
             "## How it is measured", "",
             "The pace scales every delay of the bot's hand and eye: 1 is a skilled player, 1.67 a relaxed one, 2.5 a "
             "slow one and 3.5 a first-time player. At each pace and seed a greedy player plays the campaign in the "
             "order the game opens it (donut 1 to 10, then the burger stand's 20 levels, then donut 11 to 20): the "
             "coins of every play carry over, a lost level is played again (with another seed), and after each play the "
             "player buys the cheapest upgrade of that level's kitchen that the coins reach. A level's *runs* are the "
             "first plays of it on those campaigns, each in the kitchen that player owns by then; *stars* lists them "
             "seed by seed (`–`: that player gave up before, which the goals count as a run without a star). Scores "
             "are the level's coin counter at its end. The "
             "*workload* is the order items a level asks for a minute: customers a minute times the mean items of an "
             "order; *kinds* how many customer kinds come (the same character never sits at two seats, so three "
             "kinds fill three of the four stools); *highest target* the highest target, to the ten, that keeps "
             "three stars on every skilled run and the target over the median from falling (levels 11 to 20 are "
             "set to it; an earlier level may stay lower as long as that ratio does not fall); *played s* the "
             "median seconds from the start button to the result: a level ends when its last "
             "customer is served, so a player who keeps up finishes before the clock. Power-ups are not used in the "
             "campaign.", ""]
    errors = m.errors()
    if errors:
        lines += ["**%d plays gave no result**, e.g.: %s." % (len(errors), errors[0].error), ""]
    for area, found in all_goals:
        if area == "economy":
            continue
        lvs = m.levels[area]
        lines += ["## %s" % area.capitalize(), "",
                  "The level table is read from the scene \"%s\"." % MAP_OF_AREA[area], "",
                  "![%s: score against target](balance-%s.svg)" % (area, area), ""]
        lines += level_table(m, area) + [""]
        lines += ["### Goals", ""] + goal_lines(found) + [""]
        lines += ["### Menus and customers", ""]
        kinds_before = None
        for lv in lvs:
            if lv["newEntry"]:
                lines.append("- level %d brings in %s (its menu: %s)" % (lv["level"], lv["newEntry"],
                                                                          ", ".join(lv["orderMenu"])))
            kinds = lv.get("customerKinds") or []
            if kinds != kinds_before:
                lines.append("- from level %d the customers are %s" % (lv["level"], ", ".join(kinds) or "every kind"))
                kinds_before = kinds
        lines += ["", "### In the stock kitchen", ""] + stock_table(m, area) + [""]
    lines += ["## Economy", "", "![the campaign: coins and upgrades](balance-campaign.svg)", ""]
    lines += campaign_rows(m) + [""]
    lines += ["Plays lost are counted seed by seed; *first* and *every upgrade after* give the campaign level (1 to "
              "%d) seed by seed." % m.campaign_length(), ""]
    lines += ["### Goals", ""] + goal_lines(dict(all_goals)["economy"]) + [""]
    lines += ["### Upgrades", "",
              "An upgrade's *gain a level* is the mean, over the pace-1.67 campaigns that bought it, of what the next "
              "%d levels of its kitchen scored with it minus what they score without it (the same plays again without "
              "that one flag). It *pays back* in its price over that gain." % PAYBACK_WINDOW, ""]
    lines += upgrade_rows(m) + [""]
    lines += ["## Power-ups", "",
              "Each power-up used on the starting page of every level a campaign played at paces 1, 2.5 and 3.5, in "
              "that campaign's kitchen and seed, against the campaign's own play of it.", ""]
    lines += power_up_rows(m) + [""]
    for area in m.levels:
        with open(os.path.join(out_dir, "balance-%s.svg" % area), "w") as f:
            f.write(score_chart(m, area))
    with open(os.path.join(out_dir, "balance-campaign.svg"), "w") as f:
        f.write(campaign_chart(m))
    return "\n".join(lines), failing


def parse_paces(text):
    try:
        paces = tuple(float(p) for p in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError("expected paces such as 1,1.67,2.5,3.5")
    if not paces or any(not 1 <= p <= 10 for p in paces) or len(set(paces)) != len(paces):
        raise argparse.ArgumentTypeError("paces run from 1 to 10, each once")
    return paces


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (default: build)")
    ap.add_argument("--paces", type=parse_paces, default=DEFAULT_PACES,
                    help="the bot's paces, comma separated (default 1,1.67,2.5,3.5)")
    ap.add_argument("--seeds", type=int, default=5, help="seeds per pace (default 5)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="plays at once (default: cores)")
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.md"), help="the report (charts beside it)")
    ap.add_argument("--runs", help="also write every play to this JSON file")
    a = ap.parse_args()
    if a.seeds < 1 or a.jobs < 1:
        sys.exit("balance: --seeds and --jobs must be at least 1")
    # Checked before minutes of play rather than found when the report is written.
    for path in [a.out] + ([a.runs] if a.runs else []):
        if not os.path.isdir(os.path.dirname(os.path.abspath(path))):
            sys.exit("balance: %s: its folder does not exist" % path)
    began = time.monotonic()
    tool = Tool(a.build)
    m = Measures(tool.table(), a.paces, a.seeds)
    play_everything(tool, m, a.jobs)
    took = time.monotonic() - began
    text, failing = report(m, a.jobs, took, os.path.dirname(os.path.abspath(a.out)))
    with open(a.out, "w") as f:
        f.write(text + "\n")
    if a.runs:
        with open(a.runs, "w") as f:
            json.dump({"trajectories": {"%g/%d" % k: v for k, v in m.trajectories.items()},
                       "stock": {"%s/%d/%g/%d" % k: vars(v) for k, v in m.stock.items()},
                       "without": {"%s/%d/%d" % k: vars(v) for k, v in m.without.items()},
                       "powered": {"%s/%g/%d/%s/%d" % k: vars(v) for k, v in m.powered.items()}}, f)
    print("balance: %d plays in %.1f s; %s; wrote %s" % (m.plays, took, goals_line(failing).lower(), a.out))


if __name__ == "__main__":
    main()
