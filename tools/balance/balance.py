#!/usr/bin/env python3
"""The balance report: every level of both level maps played headless by the bot.

    python3 tools/balance/balance.py --build build [--seeds 5] [--jobs N] [--out docs/balance.md]

Reads the level table and the upgrade prices from the scene data (build/tools/balance/
balance_levels), plays every level at the paces 1 (a skilled player) and 1.67 (a relaxed one),
in the stock kitchen and with every upgrade of the area bought, several seeds each, in parallel
over the machine's cores, and writes docs/balance.md with one SVG chart per restaurant beside it
(balance-donut.svg, balance-burger.svg). `make balance` runs it.
"""

import argparse
import concurrent.futures
import datetime
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACES = (1.0, 1.67)
KITCHENS = ("stock", "upgraded")
# Every upgrade flag of an area and the shop operation that buys it, in shop order.
UPGRADES = {
    "donut": [("BuyChocolateSyrup", "ChocolateSyrupChange"), ("BuyStrawberrySyrup", "StrawberrySyrupChange"),
              ("BuyCoconutPowder", "CoconutPowderChange"), ("BuySkrinkle", "SkrinkleChange"),
              ("BuyDonut", "DonutChange"), ("BuyDonutOilTray", "DonutOilTrayChange"),
              ("BuyDonutServingTray", "DonutServingTrayChange"), ("BuyMilkShake", "MilkShakeChange"),
              ("BuyMilkShakeMachine", "MilkShakeMachineChange")],
    "burger": [("BuyHotDogsBun", "HotDogsBunChange"), ("BuyPatty", "PattyChange"), ("BuySausage", "SausageChange"),
               ("BuyBurgerBun", "BurgerBunChange"), ("BuyTomatoSlice", "TomatoSliceChange"),
               ("BuyPlate", "PlateChange"), ("BuyKetchup", "KetchupChange"),
               ("BuyColaMachine", "ColaMachineChange"), ("BuyPattyFrier", "PattyFrierChange"),
               ("BuySausageFrier", "SausageFrierChange"), ("BuyColaCup", "ColaCupChange")],
}
AREA_OF_MAP = {"3.0.DonutSelectionScene": "donut", "4.0.BurgerSelectionScene": "burger"}
STORE_OF_AREA = {"donut": "DonutStore", "burger": "BurgerStore"}
# The game's own log lines.
STAR_LINES = {"score archived 100%": 3, "score archived between 70% to 99%": 2,
              "score archived between 40% to 70%": 1, "Failed to archieve enough score to pass the level": 0}
SERVED_LINE = "sending character to home as all order is served"
BIN_LINE = "..The Item is Going inside the dustbin.."
RESULT_TRACE = re.compile(r"^autoplay \S+ result coins (-?\d+)$")
# Real seconds after which a run is stopped if the bot never quits: far beyond any level.
GUARD_SECONDS = 3600


@dataclass
class Run:
    area: str
    level: dict
    pace: float
    kitchen: str
    seed: int
    score: int = None  # the level's coin counter at its end
    stars: int = None
    coins: int = None  # the coin total after the level, from 0 before it
    lost: int = 0  # customers not fully served
    thrown: int = 0  # items thrown into the dustbin
    error: str = ""


@dataclass
class Cell:
    """The runs of one level at one pace in one kitchen."""
    runs: list = field(default_factory=list)

    def ok(self):
        return [r for r in self.runs if not r.error]

    def scores(self):
        return [r.score for r in self.ok()]

    def min_score(self):
        return min(self.scores(), default=None)

    def median_score(self):
        s = self.scores()
        return statistics.median(s) if s else None

    def min_stars(self):
        return min((r.stars for r in self.ok()), default=None)

    def median_coins(self):
        c = [r.coins for r in self.ok()]
        return statistics.median(c) if c else None


def read_table(build):
    tool = os.path.join(build, "tools", "balance", "balance_levels")
    out = subprocess.run([tool, "--assets", os.path.join(build, "assets")],
                         capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit("balance: " + out.stderr.strip())
    return json.loads(out.stdout)


def play(binary, run):
    """Plays one level with the bot and reads its result from the log, the store and the trace."""
    lv = run.level
    with tempfile.TemporaryDirectory(prefix="snack_balance_") as tmp:
        args = [binary, "--headless", "--autoplay", "--autoplay-pace", str(run.pace),
                "--scene", lv["gameplayScene"],
                "--params", "%d,%d,%d,%d" % (lv["customers"], lv["target"], lv["seconds"], lv["level"]),
                "--save", os.path.join(tmp, "progress.db"), "--seed", str(run.seed), "--set", "Coins=0",
                "--print-store", "--seconds", str(GUARD_SECONDS)]
        if run.kitchen == "upgraded":
            for _, flag in UPGRADES[run.area]:
                args += ["--set", flag + "=1"]
        env = dict(os.environ, SNACK_AUTOPLAY_TRACE="1")
        done = subprocess.run(args, capture_output=True, text=True, env=env)
    out = done.stdout.splitlines()
    if done.returncode != 0:
        run.error = "exit status %d" % done.returncode
        return run
    for line in out:
        if line in STAR_LINES:
            run.stars = STAR_LINES[line]
        elif line.startswith("Coins="):
            run.coins = int(line.split("=", 1)[1])
    run.lost = lv["customers"] - out.count(SERVED_LINE)
    run.thrown = out.count(BIN_LINE)
    for line in done.stderr.splitlines():
        m = RESULT_TRACE.match(line)
        if m:
            run.score = int(m.group(1))
    if run.score is None or run.stars is None or run.coins is None:
        run.error = "no result (the level did not end, or the bot did not see it)"
    return run


def play_all(binary, table, seeds, jobs):
    runs = []
    for m in table["maps"]:
        area = AREA_OF_MAP[m["map"]]
        for lv in m["levels"]:
            for pace in PACES:
                for kitchen in KITCHENS:
                    for seed in range(1, seeds + 1):
                        runs.append(Run(area, lv, pace, kitchen, seed))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda r: play(binary, r), runs))


def cells_of(runs):
    cells = {}
    for r in runs:
        cells.setdefault((r.area, r.level["level"], r.pace, r.kitchen), Cell()).runs.append(r)
    return cells


def fmt(v):
    if v is None:
        return "–"
    return str(int(v)) if float(v).is_integer() else "%.1f" % v


def pace_name(p):
    return "%g" % p


# ---- Goals ------------------------------------------------------------------------------------------

def goal_findings(area, levels, cells):
    """Each goal of the content with where it does not hold."""
    out = []
    fails = [lv["level"] for lv in levels
             if (cells[(area, lv["level"], 1.0, "stock")].min_stars() or 0) < 3
             or (cells[(area, lv["level"], 1.0, "stock")].min_score() or 0) < 1.1 * lv["target"]]
    out.append(("pace 1, stock: 3 stars on every seed, worst score ≥ 1.1 × target", fails))
    fails = [lv["level"] for lv in levels if (cells[(area, lv["level"], 1.67, "stock")].min_stars() or 0) < 1]
    out.append(("pace 1.67, stock: at least 1 star on every seed", fails))
    ratios = difficulty(area, levels, cells)
    fails = [levels[i]["level"] for i in range(1, len(ratios)) if ratios[i] is None or ratios[i - 1] is None
             or ratios[i] < ratios[i - 1] - 1e-9]
    out.append(("difficulty (target / median score at pace 1) never falls from one level to the next", fails))
    return out


def highest_target(area, level, cells):
    """The highest target in steps of 100 (the star thresholds are exact hundredths only then) that
    keeps the first two goals on these runs: worst score at pace 1 at least 1.1 × target, and the
    worst at pace 1.67 at least the one-star 80 %."""
    skilled = cells[(area, level, 1.0, "stock")].min_score()
    relaxed = cells[(area, level, 1.67, "stock")].min_score()
    if skilled is None or relaxed is None:
        return None
    return max(0, min(int(skilled / 1.1) // 100, int(relaxed / 0.8) // 100) * 100)


def difficulty(area, levels, cells):
    ratios = []
    for lv in levels:
        med = cells[(area, lv["level"], 1.0, "stock")].median_score()
        ratios.append(lv["target"] / med if med else None)
    return ratios


# ---- Economy ----------------------------------------------------------------------------------------

def prices_of(area, table):
    """(operation, flag, price) of the area's upgrades that the game's shops sell, cheapest first."""
    store = STORE_OF_AREA[area]
    found = {p["operation"]: p["price"] for p in table["prices"] if p["store"] == store}
    return sorted(((op, flag, found[op]) for op, flag in UPGRADES[area] if op in found), key=lambda u: u[2])


def savings(area, levels, cells, pace):
    """The coin total after each level of a playthrough at this pace in the stock kitchen."""
    total, out = 0, []
    for lv in levels:
        total += cells[(area, lv["level"], pace, "stock")].median_coins() or 0
        out.append(total)
    return out


def affordable_at(cumulative_coins, cumulative_price):
    for i, coins in enumerate(cumulative_coins):
        if coins >= cumulative_price:
            return i + 1
    return None


# ---- Charts -----------------------------------------------------------------------------------------

COLOURS = {"target": "#5b4636", (1.0, "stock"): "#e0573a", (1.67, "stock"): "#f2a541",
           (1.0, "upgraded"): "#3a8fb7", (1.67, "upgraded"): "#7cc6de", "price": "#5b4636"}


def polyline(points, colour, width=2.5, dash=None):
    d = ' stroke-dasharray="%s"' % dash if dash else ""
    pts = " ".join("%.1f,%.1f" % p for p in points)
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
        pts, colour, width, d)


def panel(x0, y0, w, h, title, xs, series, ymax, ylabel):
    """A line chart: series is a list of (label, colour, values, dash, markers)."""
    out = ['<g font-family="DejaVu Sans, sans-serif" font-size="13" fill="#3b2a1e">',
           '<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="#fff8ec" stroke="#e8d5b5"/>' % (
               x0, y0, w, h),
           '<text x="%d" y="%d" font-size="16" font-weight="bold">%s</text>' % (x0 + 16, y0 + 26, title)]
    left, right, top, bottom = x0 + 64, x0 + w - 20, y0 + 44, y0 + h - 80
    ymax = max(ymax, 1)
    step = nice_step(ymax)
    def px(i):
        return left + (right - left) * (i / max(len(xs) - 1, 1))
    def py(v):
        return bottom - (bottom - top) * (v / ymax)
    v = 0
    while v <= ymax + 1e-9:
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ecdcc0"/>' % (left, right, py(v), py(v)))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%s</text>' % (left - 6, py(v) + 4, fmt(v)))
        v += step
    for i, x in enumerate(xs):
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%s</text>' % (px(i), bottom + 18, x))
    out.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % ((left + right) // 2, bottom + 36))
    out.append('<text x="%d" y="%d" transform="rotate(-90 %d %d)" text-anchor="middle">%s</text>' % (
        x0 + 18, (top + bottom) // 2, x0 + 18, (top + bottom) // 2, ylabel))
    lx, ly = left, bottom + 48
    for label, colour, values, dash, markers in series:
        pts = [(px(i), py(v)) for i, v in enumerate(values) if v is not None]
        if markers:
            out += ['<circle cx="%.1f" cy="%.1f" r="3" fill="%s"/>' % (a, b, colour) for a, b in pts]
        else:
            out.append(polyline(pts, colour, dash=dash))
        width = 18 + 7 * len(label) + 18  # about 7 px a character at 13 px
        if lx + width > right:
            lx, ly = left, ly + 16
        out.append('<rect x="%d" y="%d" width="14" height="4" fill="%s"/>' % (lx, ly, colour))
        out.append('<text x="%d" y="%d">%s</text>' % (lx + 18, ly + 6, label))
        lx += width
    out.append("</g>")
    return out


def nice_step(ymax):
    raw = ymax / 6
    mag = 10 ** len(str(int(raw))) / 10 if raw >= 1 else 1
    for m in (1, 2, 2.5, 5, 10):
        if raw <= m * mag:
            return m * mag
    return 10 * mag


def chart(area, levels, cells, prices):
    xs = [lv["level"] for lv in levels]
    score = [("target", COLOURS["target"], [lv["target"] for lv in levels], "6 4", False)]
    # Upgraded first and dashed, so that the stock lines stay visible where both are the same.
    for kitchen in reversed(KITCHENS):
        for pace in PACES:
            meds = [cells[(area, lv["level"], pace, kitchen)].median_score() for lv in levels]
            score.append(("median, pace %s, %s" % (pace_name(pace), kitchen), COLOURS[(pace, kitchen)], meds,
                          "8 5" if kitchen == "upgraded" else None, False))
    mins = [cells[(area, lv["level"], 1.67, "stock")].min_score() for lv in levels]
    score.append(("worst, pace 1.67, stock", COLOURS[(1.67, "stock")], mins, None, True))
    ymax = max(v for s in score for v in s[2] if v is not None)
    svg = panel(0, 0, 900, 400, "%s: score against target" % area.capitalize(), xs, score, ymax, "coins")
    econ = [("coins, pace %s" % pace_name(p), COLOURS[(p, "stock")], savings(area, levels, cells, p), None, False)
            for p in PACES]
    # The cumulative prices, cheapest first, are drawn as dotted levels across the panel.
    ymax = max([v for s in econ for v in s[2] if v is not None] + [sum(p[2] for p in prices)])
    svg += panel(0, 420, 900, 400, "%s: coin total over a playthrough (stock kitchen)" % area.capitalize(), xs,
                 econ, ymax, "coins")
    if prices:
        cum = 0
        for op, _, price in prices:
            cum += price
            y = 420 + 400 - 80 - (400 - 80 - 44) * (cum / max(ymax, 1))
            svg.append('<line x1="64" x2="880" y1="%.1f" y2="%.1f" stroke="#5b4636" stroke-dasharray="2 4"/>' % (y, y))
            svg.append('<text x="878" y="%.1f" text-anchor="end" font-size="11" font-family="DejaVu Sans, sans-serif" '
                       'fill="#5b4636">%s</text>' % (y - 3, op[3:]))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="900" height="820" viewBox="0 0 900 820">\n' +
            "\n".join(svg) + "\n</svg>\n")


# ---- The report -------------------------------------------------------------------------------------

def level_table(area, levels, cells):
    head = ["Level", "Customers", "Seconds", "Target"]
    for pace in PACES:
        for kitchen in KITCHENS:
            head.append("%s %s min / med" % (kitchen, pace_name(pace)))
    head += ["Stars (worst) s1 / s1.67 / u1 / u1.67", "Lost s1 / s1.67", "Thrown s1 / s1.67", "Highest target"]
    rows = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for lv in levels:
        n = lv["level"]
        row = [str(n), str(lv["customers"]), str(lv["seconds"]), str(lv["target"])]
        for pace in PACES:
            for kitchen in KITCHENS:
                c = cells[(area, n, pace, kitchen)]
                row.append("%s / %s" % (fmt(c.min_score()), fmt(c.median_score())))
        row.append(" / ".join(fmt(cells[(area, n, p, k)].min_stars()) for p in PACES for k in KITCHENS))
        for attr in ("lost", "thrown"):
            row.append(" / ".join(fmt(max((getattr(r, attr) for r in cells[(area, n, p, "stock")].ok()), default=None))
                                  for p in PACES))
        row.append(fmt(highest_target(area, n, cells)))
        rows.append("| " + " | ".join(row) + " |")
    return rows


def economy_section(area, levels, cells, prices):
    lines = []
    if not prices:
        lines.append("No upgrade prices: the game's scenes and prefabs hold no buy button of the %s for this area "
                     "yet." % STORE_OF_AREA[area])
        lines.append("")
    saved = {p: savings(area, levels, cells, p) for p in PACES}
    lines.append("| After level | " + " | ".join("coins, pace %s" % pace_name(p) for p in PACES) + " |")
    lines.append("|---|" + "---|" * len(PACES))
    for i, lv in enumerate(levels):
        lines.append("| %d | %s |" % (lv["level"], " | ".join(fmt(saved[p][i]) for p in PACES)))
    if prices:
        lines += ["", "| Upgrade (cheapest first) | Price | Together | Affordable after level, pace 1 | pace 1.67 |",
                  "|---|---|---|---|---|"]
        cum = 0
        for op, flag, price in prices:
            cum += price
            lines.append("| %s (%s) | %d | %d | %s | %s |" % (op, flag, price, cum,
                                                               fmt(affordable_at(saved[1.0], cum)),
                                                               fmt(affordable_at(saved[1.67], cum))))
    return lines


def report(table, runs, cells, seeds, jobs, seconds, out_dir):
    lines = ["# Balance", "",
             "Produced by `make balance` (tools/balance/balance.py) on %s: %d levels played %d times each "
             "(paces 1 and 1.67, stock and fully upgraded kitchen, seeds 1 to %d), %d runs of the headless game with "
             "the bot, %d at a time, in %.1f s." % (
                 datetime.date.today().isoformat(), sum(len(m["levels"]) for m in table["maps"]),
                 len(PACES) * len(KITCHENS) * seeds, seeds, len(runs), jobs, seconds), "",
             "Pace 1 is a skilled player, 1.67 a relaxed one (every delay of the bot's hand and eye 1.67 times as "
             "long). *Upgraded* sets every upgrade flag of the area to 1 in the store before the level. Scores are "
             "the level's coin counter at its end; *min / med* are the worst and the median over the seeds. *Lost* is "
             "the most customers not fully served on one seed, *thrown* the most items thrown into the dustbin. "
             "*Highest target* is the highest multiple of 100 that would still keep the first two goals below on "
             "these runs.", ""]
    errors = [r for r in runs if r.error]
    if errors:
        lines += ["**%d runs gave no result**, e.g. %s level %d pace %s %s seed %d: %s." % (
            len(errors), errors[0].area, errors[0].level["level"], pace_name(errors[0].pace), errors[0].kitchen,
            errors[0].seed, errors[0].error), ""]
    for m in table["maps"]:
        area = AREA_OF_MAP[m["map"]]
        levels = m["levels"]
        prices = prices_of(area, table)
        lines += ["## %s" % area.capitalize(), ""]
        lines += ["The level table is read from the scene \"%s\"." % m["map"], ""]
        if all(cells[(area, lv["level"], p, "stock")].scores() == cells[(area, lv["level"], p, "upgraded")].scores()
               for lv in levels for p in PACES):
            lines += ["The upgraded runs equal the stock ones: no upgrade of this area changes play yet.", ""]
        lines += ["![%s: score against target, and the coin total over a playthrough](balance-%s.svg)" % (
            area, area), ""]
        lines += level_table(area, levels, cells) + [""]
        ratios = difficulty(area, levels, cells)
        lines += ["Difficulty, target / median score at pace 1 in the stock kitchen: " +
                  ", ".join("%d: %s" % (lv["level"], "–" if r is None else "%.2f" % r) for lv, r in zip(levels, ratios)),
                  ""]
        lines += ["### Goals", ""]
        for goal, fails in goal_findings(area, levels, cells):
            lines.append("- %s: %s" % (goal, "holds" if not fails else "**not at levels %s**" %
                                       ", ".join(str(f) for f in fails)))
        if prices:
            saved = savings(area, levels, cells, 1.67)
            first = affordable_at(saved, prices[0][2])
            whole = affordable_at(saved, sum(p[2] for p in prices))
            lines.append("- pace 1.67 affords the first upgrade within 5 levels: %s (after level %s)" % (
                "holds" if first and first <= 5 else "**does not hold**", fmt(first)))
            lines.append("- pace 1.67 affords every upgrade by about the last level: %s (after level %s)" % (
                "holds" if whole and whole <= len(levels) else "**does not hold**", fmt(whole)))
        else:
            lines.append("- the upgrade goals cannot be checked: no prices")
        lines += ["", "### Economy", ""] + economy_section(area, levels, cells, prices) + [""]
        with open(os.path.join(out_dir, "balance-%s.svg" % area), "w") as f:
            f.write(chart(area, levels, cells, prices))
    if table["faults"]:
        lines += ["## Files the tool could not read", ""] + ["- `%s`" % f for f in table["faults"]] + [""]
    return "\n".join(lines)


def main():
    root = ROOT
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(root, "build"), help="the build folder (default: build)")
    ap.add_argument("--seeds", type=int, default=5, help="seeds per level, pace and kitchen (default 5)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="levels played at once (default: cores)")
    ap.add_argument("--out", default=os.path.join(root, "docs", "balance.md"), help="the report (charts beside it)")
    ap.add_argument("--runs", help="also write every run's result to this JSON file")
    a = ap.parse_args()
    if a.seeds < 1 or a.jobs < 1:
        sys.exit("balance: --seeds and --jobs must be at least 1")
    began = time.monotonic()
    table = read_table(a.build)
    runs = play_all(os.path.join(a.build, "snackstand"), table, a.seeds, a.jobs)
    took = time.monotonic() - began
    text = report(table, runs, cells_of(runs), a.seeds, a.jobs, took, os.path.dirname(os.path.abspath(a.out)))
    with open(a.out, "w") as f:
        f.write(text + "\n")
    if a.runs:
        with open(a.runs, "w") as f:
            json.dump([dict(vars(r), level=r.level["level"]) for r in runs], f, indent=0)
    print("balance: %d runs in %.1f s; wrote %s" % (len(runs), took, a.out))


if __name__ == "__main__":
    main()
