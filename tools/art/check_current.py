#!/usr/bin/env python3
"""Checks that the committed art is what the generators draw: runs every generator of tools/art
in a scratch copy of the tree with an empty assets/art, and compares what they wrote with
assets/art file by file. Exit 1, naming the files, when a drawing was edited by hand, a generator
changed without its drawings being written again, or a drawing has no generator.

    python3 tools/art/check_current.py
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join("assets", "art")


def svgs(top):
    out = set()
    for folder, _, files in os.walk(top):
        out.update(os.path.relpath(os.path.join(folder, f), top) for f in files if f.endswith(".svg"))
    return out


def main():
    with tempfile.TemporaryDirectory(prefix="artcheck_") as scratch:
        shutil.copytree(os.path.join(ROOT, "tools", "art"), os.path.join(scratch, "tools", "art"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        os.makedirs(os.path.join(scratch, ART))
        for name in sorted(os.listdir(os.path.join(scratch, "tools", "art"))):
            if not name.endswith("_art.py"):
                continue
            done = subprocess.run([sys.executable, os.path.join(scratch, "tools", "art", name)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if done.returncode != 0:
                print(f"{name} failed:\n{done.stderr}")
                return 1
        drawn, committed = svgs(os.path.join(scratch, ART)), svgs(os.path.join(ROOT, ART))
        faults = [f"{f}: no generator draws it" for f in sorted(committed - drawn)]
        faults += [f"{f}: drawn but not committed" for f in sorted(drawn - committed)]
        faults += [f"{f}: differs from what its generator draws (run the generator and commit)"
                   for f in sorted(drawn & committed)
                   if not filecmp.cmp(os.path.join(scratch, ART, f), os.path.join(ROOT, ART, f), shallow=False)]
    for fault in faults:
        print(fault)
    print(f"{len(committed)} drawings, {len(faults)} out of step with tools/art")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
