#!/usr/bin/env python3
"""Every goal of the balance report checked on both sides of its bounds: a check that could only
say "holds" would hide a table that misses it."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import goals  # noqa: E402

LEVELS = list(range(1, 21))


def stars(per_level):
    """Five runs of each level 1 to 20, all with the stars per_level(level) gives."""
    return {n: [per_level(n)] * 5 for n in LEVELS}


def level(n, customers, seconds, items=2):
    return {"level": n, "customers": customers, "seconds": seconds, "maxOrderItems": items}


class SkilledPlayer(unittest.TestCase):
    def test_three_stars_everywhere_holds(self):
        self.assertTrue(goals.every_run_three_stars(stars(lambda n: 3), LEVELS).holds)

    def test_one_run_with_two_stars_fails_and_names_its_level(self):
        runs = stars(lambda n: 3)
        runs[7][2] = 2
        f = goals.every_run_three_stars(runs, LEVELS)
        self.assertFalse(f.holds)
        self.assertIn("7", f.detail)

    def test_a_level_never_played_fails(self):
        runs = stars(lambda n: 3)
        del runs[20]
        self.assertFalse(goals.every_run_three_stars(runs, LEVELS).holds)


class RelaxedPlayer(unittest.TestCase):
    def test_two_stars_early_and_a_mix_late_holds(self):
        # Levels 11-20: three stars on 3 of 5 runs (60 %).
        runs = stars(lambda n: 3 if n <= 10 else 2)
        for n in range(11, 21):
            runs[n][:3] = [3, 3, 3]
        self.assertTrue(goals.relaxed_player(runs, LEVELS).holds)

    def test_three_stars_on_every_late_run_is_too_easy(self):
        self.assertFalse(goals.relaxed_player(stars(lambda n: 3), LEVELS).holds)

    def test_too_few_late_three_stars_fails(self):
        runs = stars(lambda n: 3 if n <= 10 else 2)
        for n in range(11, 21):
            runs[n][:2] = [3, 3]  # 40 %
        self.assertFalse(goals.relaxed_player(runs, LEVELS).holds)

    def test_too_many_single_stars_fails(self):
        runs = stars(lambda n: 3 if n <= 10 else 2)
        for n in range(11, 21):
            runs[n][:3] = [3, 3, 3]
        for n in range(1, 5):
            runs[n] = [1] * 5  # 20 of 100 runs below two stars
        self.assertFalse(goals.relaxed_player(runs, LEVELS).holds)


class WinsShare(unittest.TestCase):
    def test_exactly_the_share_holds_and_one_run_less_fails(self):
        runs = stars(lambda n: 1)
        for n in range(1, 11):
            runs[n][0] = 0  # 80 % of levels 1-10 won
        self.assertTrue(goals.wins_share(runs, 1, 10, 0.8).holds)
        runs[1][1] = 0
        self.assertFalse(goals.wins_share(runs, 1, 10, 0.8).holds)

    def test_every_run_won_needs_every_run(self):
        runs = stars(lambda n: 2)
        self.assertTrue(goals.wins_share(runs, 1, 10, 1.0).holds)
        runs[10][4] = 0
        self.assertFalse(goals.wins_share(runs, 1, 10, 1.0).holds)


class NeverFalls(unittest.TestCase):
    def test_rising_and_level_hold_a_fall_fails(self):
        self.assertTrue(goals.never_falls([0.5, 0.5, 0.6], [1, 2, 3]).holds)
        f = goals.never_falls([0.5, 0.7, 0.6], [1, 2, 3])
        self.assertFalse(f.holds)
        self.assertIn("3", f.detail)

    def test_a_level_without_a_figure_fails(self):
        self.assertFalse(goals.never_falls([0.5, None, 0.6], [1, 2, 3]).holds)

    def test_highest_targets_keep_the_worst_score_and_a_ratio_that_never_falls(self):
        # Level 1 could reach 390 but then its target over the median (0.97) would exceed level 2's.
        self.assertEqual(goals.highest_targets([390, 305], [400, 400]), [300, 300])
        self.assertEqual(goals.highest_targets([208, 305, 259], [400, 400, 300]), [200, 300, 250])
        highest = goals.highest_targets([208, 305, 259], [400, 400, 300])
        self.assertTrue(goals.never_falls([t / m for t, m in zip(highest, [400, 400, 300])], [1, 2, 3]).holds)
        self.assertEqual(goals.highest_targets([200, None, 300], [400, None, 300]), [200, None, 300])


class Levels(unittest.TestCase):
    def test_two_levels_with_the_same_customers_and_seconds_repeat(self):
        table = [level(1, 10, 100), level(2, 12, 100), level(3, 10, 100, items=3)]
        f = goals.no_repeats(table)
        self.assertFalse(f.holds)
        self.assertIn("3 = 1", f.detail)
        self.assertTrue(goals.no_repeats(table[:2]).holds)

    def test_two_levels_with_the_same_customers_and_orders_repeat_whatever_their_seconds(self):
        table = [level(1, 10, 100), level(2, 10, 110)]
        f = goals.no_repeats(table)
        self.assertFalse(f.holds)
        self.assertIn("2 = 1", f.detail)
        self.assertTrue(goals.no_repeats([level(1, 10, 100), level(2, 10, 110, items=3)]).holds)
        table[1]["orderMenu"] = ["Cola"]
        self.assertTrue(goals.no_repeats(table).holds)

    def test_workload_may_only_fall_into_a_fifth_level(self):
        rising = [level(n, 10 + n, 120) for n in LEVELS]
        self.assertTrue(goals.workload_rises(rising).holds)
        breather = [dict(lv) for lv in rising]
        breather[4]["customers"] = 5  # level 5, a breather
        self.assertTrue(goals.workload_rises(breather).holds)
        falling = [dict(lv) for lv in rising]
        falling[6]["customers"] = 5  # level 7
        f = goals.workload_rises(falling)
        self.assertFalse(f.holds)
        self.assertIn("7", f.detail)

    def test_the_level_after_a_breather_compares_with_the_one_before_it(self):
        table = [level(n, 10 + n, 120) for n in LEVELS]
        table[5]["customers"] = 14  # level 6 as busy as level 4: holds
        self.assertTrue(goals.workload_rises(table).holds)
        table[5]["customers"] = 13
        self.assertFalse(goals.workload_rises(table).holds)

    def test_more_items_an_order_is_more_work(self):
        self.assertGreater(goals.workload(level(1, 10, 120, items=3)), goals.workload(level(1, 10, 120, items=1)))


class Economy(unittest.TestCase):
    def test_a_first_upgrade_within_two_levels(self):
        self.assertTrue(goals.first_purchase_within([1, 2, 2], 2).holds)
        self.assertFalse(goals.first_purchase_within([1, 3], 2).holds)
        self.assertFalse(goals.first_purchase_within([None, 1], 2).holds)
        self.assertFalse(goals.first_purchase_within([], 2).holds)

    def test_everything_owned_only_late_but_by_the_end(self):
        self.assertTrue(goals.everything_owned_late([35, 41, 50], 50).holds)
        # Everything affordable after the first level is far too early.
        self.assertFalse(goals.everything_owned_late([1], 50).holds)
        self.assertFalse(goals.everything_owned_late([34, 40], 50).holds)
        # Never owning everything misses the goal from the other side.
        self.assertFalse(goals.everything_owned_late([40, None], 50).holds)

    def test_payback_between_three_and_ten_levels(self):
        self.assertTrue(goals.payback({"A": 3.0, "B": 10.0}).holds)
        for bad in ({"A": 2.9}, {"A": 10.5}, {"A": None}, {}):
            self.assertFalse(goals.payback(bad).holds, bad)


if __name__ == "__main__":
    unittest.main()
