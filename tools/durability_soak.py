#!/usr/bin/env python3
"""Kills the game with SIGKILL at random instants during play, many times, and checks that the
progress store stays sound and that no acknowledged write is lost.

    tools/durability_soak.py BINARY [--kills N] [--seed S] [--dir DIR]

Each round starts a level played by the bot on one store file, with --set writes of the round's
number ("Soak.Round" and a rotating set of "Soak.Key<n>", 16 in all) made before the scene
loads, each its own durable transaction, and kills
the game after a random delay up to the length of a whole run (measured first), so kills land
before, during and after the writes, in the middle of play and at the level's end.

A write counts as acknowledged when the game has shown it finished: the --set writes once the
scene's first line ("Game is in the starting state") is out, and every key of a round that
ended by itself through the --print-store lines it printed. After every kill the store is
opened the way the game opens it (a run with --seconds 0 and --print-store): it must open
without an error (nothing damaged, nothing moved aside), and every acknowledged value must read
back: the round keys as written, the level keys (stars, completions, "RatePrompt.Events") at
least as high as acknowledged. Standard library only.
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
MONOTONE = re.compile(r"^(3_Level\d+(Stars)?|4_Level\d+(Stars)?|Area2Unlock|RatePrompt\.Events)$")
SCENES = ["3.1.DonutGamePlayScene", "4.1.BurgerGamePlayScene"]


def round_keys(round_no, sets):
    return ["Soak.Round"] + ["Soak.Key%d" % ((round_no + j) % (2 * sets)) for j in range(sets - 1)]


def level_args(binary, store, round_no, sets):
    scene = SCENES[round_no % 2]
    params = "%d,%d,%d,%d" % (1 + round_no % 3, 20 + round_no % 50, 8 + round_no % 6, 1 + round_no % 20)
    writes = []
    for key in round_keys(round_no, sets):
        writes += ["--set", "%s=%d" % (key, round_no)]
    return ([binary, "--headless", "--autoplay", "--scene", scene, "--params", params, "--seed", str(round_no),
             "--save", store] + writes + ["--print-store", "--seconds", "20"])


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


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--kills", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--dir")
    ap.add_argument("--sets", type=int, default=16, help="--set writes a round makes before its scene loads")
    ap.add_argument("--window", type=float, default=1.1,
                    help="kill instants are drawn up to this many times a whole run's length")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = args.dir or tempfile.mkdtemp(prefix="durability_soak_")
    os.makedirs(work, exist_ok=True)
    store = os.path.join(work, "progress.db")

    # A whole run's length, so that kill instants cover all of it.
    t0 = time.monotonic()
    subprocess.run(level_args(args.binary, store, 0, args.sets), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    whole = max(0.05, time.monotonic() - t0)

    acknowledged = {}   # key -> value that must read back (exactly for round keys, at least for level keys)
    kills = ended = acked_writes = lost = damaged = 0
    start = time.monotonic()
    for round_no in range(1, args.kills + 1):
        proc = subprocess.Popen(level_args(args.binary, store, round_no, args.sets), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        time.sleep(rng.uniform(0, whole * args.window))
        killed = proc.poll() is None
        if killed:
            proc.send_signal(signal.SIGKILL)
            kills += 1
        out = proc.communicate()[0].decode("utf-8", "replace").splitlines()
        if not killed:
            ended += 1
        if STARTED in out:
            for key in round_keys(round_no, args.sets):
                acknowledged[key] = round_no
                acked_writes += 1
        if not killed and proc.returncode == 0:
            for line in out:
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
        if lost:
            break
        acknowledged.update({k: v for k, v in keys.items() if k.startswith("Soak.")})

    seconds = time.monotonic() - start
    print("durability soak: %d rounds, %d killed by SIGKILL, %d ended by themselves; %d acknowledged writes "
          "checked, %d lost, %d damaged opens; a whole run %.2f s; %.0f s in all"
          % (round_no, kills, ended, acked_writes, lost, damaged, whole, seconds))
    if not args.dir:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if lost == 0 and damaged == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
