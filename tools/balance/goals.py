"""The goals the balance report checks, each a plain function of measured figures.

Every check returns a Finding: whether the goal holds and a short line saying what was measured
(and, when it fails, where). The checks know nothing of how the figures were played, so
tools/balance/test_goals.py gives each of them figures on both sides of its bounds.

Star lists hold one entry per run: the stars that play earned, 0 to 3 (0 a lost level).
"""

import math
from dataclasses import dataclass


@dataclass
class Finding:
    holds: bool
    detail: str


def share(runs, test):
    """The share of runs for which test holds; None for no runs."""
    runs = list(runs)
    return sum(1 for r in runs if test(r)) / len(runs) if runs else None


def percent(x):
    return "–" if x is None else "%d %%" % round(100 * x)


def _runs(stars_by_level, first, last):
    return [s for level, runs in sorted(stars_by_level.items()) if first <= level <= last for s in runs]


def _missing(stars_by_level, first, last):
    return [n for n in range(first, last + 1) if not stars_by_level.get(n)]


def every_run_three_stars(stars_by_level, levels):
    """Pace 1 (skilled): three stars on every run of every level."""
    short = [n for n in levels if not stars_by_level.get(n) or min(stars_by_level[n]) < 3]
    if short:
        return Finding(False, "not at levels " + ", ".join(map(str, short)))
    return Finding(True, "%d runs, all three stars" % len(_runs(stars_by_level, min(levels), max(levels))))


def relaxed_player(stars_by_level, levels, two_stars=0.9, three_low=0.5, three_high=0.9, late_from=11):
    """Pace 1.67: at least two stars on two_stars of all runs, and three stars on three_low to
    three_high of the runs of levels late_from and on."""
    missing = _missing(stars_by_level, min(levels), max(levels))
    two = share(_runs(stars_by_level, min(levels), max(levels)), lambda s: s >= 2)
    three = share(_runs(stars_by_level, late_from, max(levels)), lambda s: s == 3)
    holds = not missing and two is not None and three is not None and two >= two_stars and \
        three_low <= three <= three_high
    detail = "two stars or more on %s of runs (at least %s), three stars on %s of levels %d-%d (%s to %s)" % (
        percent(two), percent(two_stars), percent(three), late_from, max(levels), percent(three_low),
        percent(three_high))
    if missing:
        detail += "; never played: levels " + ", ".join(map(str, missing))
    return Finding(holds, detail)


def wins_share(stars_by_level, first, last, at_least):
    """At least one star on at_least of the runs of levels first to last."""
    missing = _missing(stars_by_level, first, last)
    won = share(_runs(stars_by_level, first, last), lambda s: s >= 1)
    holds = not missing and won is not None and won >= at_least - 1e-9
    detail = "levels %d-%d won on %s of runs (at least %s)" % (first, last, percent(won), percent(at_least))
    if missing:
        detail += "; never played: levels " + ", ".join(map(str, missing))
    return Finding(holds, detail)


def never_falls(values, labels):
    """A sequence that never falls from one entry to the next (None counts as a fall)."""
    falls = [labels[i] for i in range(1, len(values))
             if values[i] is None or values[i - 1] is None or values[i] < values[i - 1] - 1e-9]
    if falls:
        return Finding(False, "falls at levels " + ", ".join(map(str, falls)))
    return Finding(True, "from %.2f to %.2f" % (values[0], values[-1]) if values else "no levels")


def highest_targets(worst, medians):
    """The highest target, to the ten, each level of a map allows: at most the skilled player's
    worst score on it, and no higher over its median than the next level's highest allows, so that
    targets set at or below it keep three stars for the skilled player and the target over the
    median never falls. None where a level has no score."""
    out, ratio = [None] * len(worst), None
    for i in range(len(worst) - 1, -1, -1):
        if worst[i] is None or not medians[i]:
            ratio = None
            continue
        bound = worst[i] if ratio is None else min(worst[i], ratio * medians[i])
        out[i] = int(bound + 1e-9) // 10 * 10
        ratio = out[i] / medians[i]
    return out


def no_repeats(levels):
    """No two levels share their customers and seconds, nor their customers, order menu and order
    size: a level ends as soon as its last customer is served, so for a player who keeps up the
    seconds alone do not tell two such levels apart."""
    seen, same_orders, repeats = {}, {}, []
    for lv in levels:
        key = (lv["customers"], lv["seconds"])
        orders = (lv["customers"], tuple(lv.get("orderMenu", ())), lv["maxOrderItems"])
        if key in seen:
            repeats.append("%d = %d (%d customers in %d s)" % (lv["level"], seen[key], key[0], key[1]))
        elif orders in same_orders:
            repeats.append("%d = %d (%d customers with the same orders)" % (lv["level"], same_orders[orders], key[0]))
        seen.setdefault(key, lv["level"])
        same_orders.setdefault(orders, lv["level"])
    return Finding(not repeats, "; ".join(repeats) if repeats else "every level has customers and orders of its own")


def workload(level):
    """Order items asked for a minute: customers a minute times the mean items of an order."""
    return level["customers"] * 60.0 / level["seconds"] * (1 + level["maxOrderItems"]) / 2


def workload_rises(levels, breather_every=5):
    """Workload never falls from one level to the next, but a level numbered a multiple of
    breather_every may be easier than the one before: the level after it compares with the last
    level that is not such a breather."""
    falls, last = [], None
    for lv in levels:
        if lv["level"] % breather_every == 0:
            continue
        w = workload(lv)
        if last is not None and w < last - 1e-9:
            falls.append(lv["level"])
        last = w
    if falls:
        return Finding(False, "falls at levels " + ", ".join(map(str, falls)))
    return Finding(True, "from %.1f to %.1f order items a minute" % (workload(levels[0]), workload(levels[-1])))


def first_purchase_within(first_purchases, within):
    """The first upgrade bought (so affordable) by campaign level `within`, on every trajectory;
    first_purchases holds the campaign level of each trajectory's first purchase (None: none)."""
    late = [p for p in first_purchases if p is None or p > within]
    return Finding(bool(first_purchases) and not late,
                   "first upgrade after campaign level %s (at most %d)" % (
                       ", ".join("–" if p is None else str(p) for p in first_purchases), within))


def everything_owned_late(last_purchases, campaign_levels, at_least=0.7):
    """Every upgrade owned by the campaign's end, but only after at_least of it, on every
    trajectory; last_purchases holds the campaign level of each trajectory's last purchase, None
    when it never owned everything."""
    earliest = math.ceil(at_least * campaign_levels)
    bad = [p for p in last_purchases if p is None or p < earliest or p > campaign_levels]
    return Finding(bool(last_purchases) and not bad,
                   "every upgrade owned after campaign level %s (from %d of %d)" % (
                       ", ".join("never" if p is None else str(p) for p in last_purchases), earliest,
                       campaign_levels))


def payback(levels_to_pay_back, low=3, high=10):
    """Every upgrade pays its price back in low to high levels; levels_to_pay_back maps an upgrade
    to its figure (None: it never pays back)."""
    bad = ["%s %s" % (u, "never" if v is None else "%.1f" % v) for u, v in levels_to_pay_back.items()
           if v is None or not low <= v <= high]
    return Finding(bool(levels_to_pay_back) and not bad,
                   ("outside %d to %d levels: " % (low, high) + ", ".join(bad)) if bad else
                   "every upgrade within %d to %d levels" % (low, high))
