#!/usr/bin/env python3
"""Kills the game with SIGKILL at random instants during play, many times, with several game
processes sharing one store, and checks that the store stays sound and that no acknowledged write
or increment is lost.

    tools/durability_soak.py BINARY [--kills N] [--procs P] [--calm F] [--seed S] [--dir DIR]

Each round starts P levels played by the bot at once on one store file (2 by default). Each
makes --set writes of the round's number under keys of its own ("Soak.P<p>.Round" and a
rotating set of "Soak.P<p>.Key<n>", 16 in all) before its scene loads, each its own durable
transaction, and each is killed after a random delay of its own, up to the length of a whole run
(measured first), so kills land before, during and after the writes, in the middle of play and at
the level's end, while the other process writes too. A share of the rounds (--calm) kills
nothing, so both levels end by themselves.

A write counts as acknowledged when the game has shown it finished: the --set writes once the
scene's first line ("Game is in the starting state") is out, and everything of a level that ended
by itself (exit status 0: every write reached the file). After every round the store is opened the
way the game opens it (a run with --seconds 0 and --print-store): it must open without an error
(nothing damaged, nothing moved aside), and every acknowledged value must read back: the round
keys as written, the level keys (stars, completions) at least as high as acknowledged. The
counters that both processes add to must hold every acknowledged increment: "RatePrompt.Events"
at least the sum of the wins of the levels that ended by themselves, and in a round where no level
was killed, exactly that, with "Coins" exactly what the levels add when each is played alone from
a copy of the store as it was before the round (a level, its seed and its store make one run). A level
that ends by itself with an error (a store "in use", progress not saved) fails the soak too.
Standard library only.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STARTED = "------------- Game is in the starting state ---------------"
WON = "------------- Game is in the Winning state ---------------"
MONOTONE = re.compile(r"^(3_Level\d+(Stars)?|4_Level\d+(Stars)?|Area2Unlock)$")
SCENES = ["3.1.DonutGamePlayScene", "4.1.BurgerGamePlayScene"]


def round_keys(round_no, proc, sets):
    prefix = "Soak.P%d." % proc
    return [prefix + "Round"] + [prefix + "Key%d" % ((round_no + j) % (2 * sets)) for j in range(sets - 1)]


def level_args(binary, store, round_no, proc, sets):
    n = round_no * 7 + proc
    scene = SCENES[n % 2]
    params = "%d,%d,%d,%d" % (2 + n % 3, 20 + n % 50, 20 + n % 10, 1 + n % 20)
    writes = []
    for key in round_keys(round_no, proc, sets):
        writes += ["--set", "%s=%d" % (key, round_no)]
    return ([binary, "--headless", "--autoplay", "--scene", scene, "--params", params, "--seed", str(n),
             "--save", store] + writes + ["--print-store", "--seconds", "45"])


def read_store(binary, store):
    """The store as the game opens it: (keys, problem or None)."""
    run = subprocess.run([binary, "--headless", "--save", store, "--print-store", "--seconds", "0"],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    keys, problem = {}, None
    for line in run.stdout.splitlines():
        if line.startswith("ERROR: "):
            problem = line
        elif "=" in line:
            key, _, value = line.rpartition("=")
            keys[key] = int(value)
    if run.returncode != 0 and not problem:
        problem = "exit status %d" % run.returncode
    return keys, problem


class Level:
    """One game process of a round."""

    def __init__(self, args, delay):
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.kill_at = time.monotonic() + delay
        self.killed = False
        self.lines = []

    def finish(self):
        self.lines = self.proc.communicate()[0].decode("utf-8", "replace").splitlines()

    def ended_cleanly(self):
        return not self.killed and self.proc.returncode == 0


def solo_delta(binary, store, round_no, proc, sets, work):
    """What a level adds to "Coins" played alone from the store as it is now (a copy of it): the
    same level, seed and store make the same run."""
    copy = os.path.join(work, "solo.db")
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(copy + suffix):
            os.remove(copy + suffix)
    shutil.copy(store, copy)
    before, _ = read_store(binary, copy)
    subprocess.run(level_args(binary, copy, round_no, proc, sets), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after, _ = read_store(binary, copy)
    return after.get("Coins", 0) - before.get("Coins", 0)


def run_round(levels):
    """Kills each level at its own instant, unless it ended before."""
    for level in sorted(levels, key=lambda l: l.kill_at):
        if level.kill_at == float("inf"):
            break
        time.sleep(max(0.0, level.kill_at - time.monotonic()))
        if level.proc.poll() is None:
            level.proc.send_signal(signal.SIGKILL)
            level.killed = True
    for level in levels:
        level.finish()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--kills", type=int, default=300, help="rounds, each killing its levels at random instants")
    ap.add_argument("--procs", type=int, default=2, help="game processes sharing the store in each round")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--dir")
    ap.add_argument("--sets", type=int, default=16, help="--set writes a level makes before its scene loads")
    ap.add_argument("--window", type=float, default=1.1,
                    help="kill instants are drawn up to this many times a whole run's length")
    ap.add_argument("--calm", type=float, default=0.25,
                    help="the share of rounds that kill nothing, so their counters are checked exactly")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = args.dir or tempfile.mkdtemp(prefix="durability_soak_")
    os.makedirs(work, exist_ok=True)
    store = os.path.join(work, "progress.db")

    # A whole run's length, so that kill instants cover all of it.
    t0 = time.monotonic()
    subprocess.run(level_args(args.binary, store, 0, 0, args.sets), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    whole = max(0.05, time.monotonic() - t0)
    keys, problem = read_store(args.binary, store)

    acknowledged = {}   # key -> value that must read back (exactly for round keys, at least for level keys)
    kills = ended = acked_writes = lost = damaged = failed = exact_rounds = 0
    acked_increments = 0
    start = time.monotonic()
    round_no = 0
    for round_no in range(1, args.kills + 1):
        events_before, coins_before = keys.get("RatePrompt.Events", 0), keys.get("Coins", 0)
        calm = rng.random() < args.calm
        # What each level of a calm round adds, from a copy of the store before the round.
        solo = [solo_delta(args.binary, store, round_no, p, args.sets, work) if calm else 0
                for p in range(args.procs)]
        levels = [Level(level_args(args.binary, store, round_no, p, args.sets),
                        float("inf") if calm else rng.uniform(0, whole * args.window))
                  for p in range(args.procs)]
        run_round(levels)
        wins = 0
        for p, level in enumerate(levels):
            kills += level.killed
            ended += not level.killed
            if STARTED in level.lines:
                for key in round_keys(round_no, p, args.sets):
                    acknowledged[key] = round_no
                    acked_writes += 1
            if level.killed:
                continue
            if not level.ended_cleanly():
                failed += 1
                errors = [l for l in level.lines if l.startswith("ERROR: ")]
                print("round %d: level %d ended with exit status %d: %s"
                      % (round_no, p, level.proc.returncode, errors[:3] or level.lines[-3:]))
                continue
            wins += level.lines.count(WON)
            for line in level.lines:
                key, sep, value = line.rpartition("=")
                if sep and MONOTONE.match(key) and int(value) != acknowledged.get(key):
                    acknowledged[key] = max(acknowledged.get(key, int(value)), int(value))
                    acked_writes += 1  # a level key this round changed

        keys, problem = read_store(args.binary, store)
        if problem:
            damaged += 1
            print("round %d: the store did not open cleanly: %s" % (round_no, problem))
            break
        for key, value in acknowledged.items():
            have = keys.get(key)
            exact = key.startswith("Soak.")
            # A round key may also read a later round's value when that round's write landed
            # unacknowledged before its kill.
            if have is None or have < value or (exact and have > round_no):
                lost += 1
                print("round %d: %s reads %s, acknowledged %d" % (round_no, key, have, value))
        events = keys.get("RatePrompt.Events", 0)
        acked_increments += wins
        if events < events_before + wins:
            lost += 1
            print("round %d: RatePrompt.Events reads %d, %d before and %d wins acknowledged"
                  % (round_no, events, events_before, wins))
        if not any(level.killed for level in levels) and events != events_before + wins:
            lost += 1
            print("round %d: RatePrompt.Events reads %d, expected %d after levels that all ended"
                  % (round_no, events, events_before + wins))
        if calm:
            exact_rounds += 1
            acked_increments += sum(1 for delta in solo if delta)
            if keys.get("Coins", 0) != coins_before + sum(solo):
                lost += 1
                print("round %d: Coins reads %d, expected %d from the levels played alone"
                      % (round_no, keys.get("Coins", 0), coins_before + sum(solo)))
        if lost or failed:
            break
        acknowledged.update({k: v for k, v in keys.items() if k.startswith("Soak.")})

    seconds = time.monotonic() - start
    print("durability soak: %d rounds of %d processes on one store, %d levels killed by SIGKILL, %d ended by "
          "themselves (%d with an error); %d acknowledged writes and %d acknowledged increments checked, %d rounds "
          "that killed nothing checked exactly; %d lost, %d damaged opens; a whole run %.2f s; %.0f s in all"
          % (round_no, args.procs, kills, ended, failed, acked_writes, acked_increments, exact_rounds, lost, damaged,
             whole, seconds))
    if not args.dir:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if lost == 0 and damaged == 0 and failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
