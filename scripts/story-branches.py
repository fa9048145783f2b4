#!/usr/bin/env python3
"""Counts how often the story's choices went each way when every walkthrough
style is played over many seeds.

    scripts/story-branches.py --build build --seeds 50 --jobs 8

Each walkthrough of tests/walkthrough/walkthroughs.txt that ends in the
epilogue is played with seeds 1..N (each run on a fresh copy of the staged
data folder, with a home and configuration folder of its own), and the
switches on at its end are tallied: the truce (80), the order of the envoy
and the border fort (69 decided, 65 the envoy first), the eastern villages
burned by the envoy's three months (72), and the wars won (571-573). A play
file is written for its own seed: with another seed its recruits and draws
differ, so many runs stop before the truce (a refused action, a wiped
party); the table counts what the runs that got there did.
"""
import argparse
import collections
import concurrent.futures
import os
import shutil
import subprocess
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COLUMNS = (("truce", 80), ("order decided", 69), ("envoy first", 65), ("villages burned", 72),
           ("fort won", 571), ("plain won", 572), ("coast won", 573))


def walkthroughs():
    path = os.path.join(REPO, "tests", "walkthrough", "walkthroughs.txt")
    with open(path, encoding="utf-8") as f:
        rows = [line.strip().split(",") for line in f if line.strip() and not line.startswith("#")]
    return [(name, who) for name, who, _seed, ending in rows if ending == "epilogue"]


def play(sim, data, name, who, seed):
    work = tempfile.mkdtemp(prefix="branches-")
    try:
        shutil.copytree(data, os.path.join(work, "data"))
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, ".config"))
        playfile = os.path.join(REPO, "tests", "walkthrough", name + ".play")
        out = subprocess.run([sim, *who.split(), "--seed", str(seed), "--data", os.path.join(work, "data"),
                              "--play", playfile, "--turns", "0"], capture_output=True, text=True, env=env).stdout
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for line in out.splitlines():
        if line.startswith("STATE switches"):
            return name, {int(word) for word in line.split()[2:]}
    return name, set()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--seeds", type=int, default=50)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    sim = os.path.join(args.build, "brimwold-sim")
    data = os.path.join(args.build, "data")
    runs = [(name, who, seed) for name, who in walkthroughs() for seed in range(1, args.seeds + 1)]
    ends = collections.defaultdict(list)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for name, switches in pool.map(lambda r: play(sim, data, *r), runs):
            ends[name].append(switches)
    print("| style | runs | " + " | ".join(title for title, _ in COLUMNS) + " |")
    print("|---|---|" + "---|" * len(COLUMNS))
    for name, _ in walkthroughs():
        counts = [sum(1 for s in ends[name] if k in s) for _, k in COLUMNS]
        print(f"| `{name}` | {len(ends[name])} | " + " | ".join(str(c) for c in counts) + " |")


if __name__ == "__main__":
    main()
