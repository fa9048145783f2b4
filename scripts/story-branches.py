#!/usr/bin/env python3
"""Counts how often the story's choices go each way over many seeds.

    scripts/story-branches.py --build build --seeds 50 --jobs 8
    scripts/story-branches.py --build build --seeds 50 --walkthroughs

By default it plays brimwold-sim's story-following self-player
(`--story STYLE`) for each style (envoy, fort, wars, homebody, late, eager) and each
player (알프레드 `--chr 0`, 세레나 `--chr 1`, random play `--random`) over
N seeds, for at most two game years each, and tallies the switches on at
the end of each run: the truce (80), the order of the envoy and the border
fort (69 once the envoy is done; 65 when he fell before the fort was held),
the eastern villages burned by the envoy's three months (72), and the wars
won (571-573); and whether the epilogue began (the self-player's summary).
The self-player follows the story whatever the seed, so every run counts.

The seeds are spaced --stride apart (10000019 by default, as
scripts/survival.py spaces them): the simulator's clock starts at the seed
and neighbouring seeds replay much of each other's draws. --stride 1 gives
the seeds 1, 2, 3, ...

With --walkthroughs it plays instead every walkthrough of
tests/walkthrough/walkthroughs.txt that ends in the epilogue with seeds
1..N, as the first table of docs/balance.md was measured. A play file is
written for its own seed: with another seed its recruits and draws differ,
so many of those runs stop before the truce.

Each run is on a fresh copy of the staged data folder, with a home and
configuration folder of its own.
"""
import argparse
import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STYLES = ("envoy", "fort", "wars", "homebody", "late", "eager")
PLAYERS = (("알프레드", "--chr 0"), ("세레나", "--chr 1"), ("random", "--random"))
# Two game years: the story ends in the first in every style measured so far.
TURNS = 480


def walkthroughs():
    path = os.path.join(REPO, "tests", "walkthrough", "walkthroughs.txt")
    with open(path, encoding="utf-8") as f:
        rows = [line.strip().split(",") for line in f if line.strip() and not line.startswith("#")]
    return [(name, who) for name, who, _seed, ending in rows if ending == "epilogue"]


def play(sim, data, row, who, seed, extra):
    """(row, switches on at the end, the epilogue began, turns played)."""
    work = tempfile.mkdtemp(prefix="branches-")
    try:
        shutil.copytree(data, os.path.join(work, "data"))
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, ".config"))
        out = subprocess.run([sim, *who.split(), "--seed", str(seed), "--data", os.path.join(work, "data"), *extra],
                             capture_output=True, text=True, env=env).stdout
    finally:
        shutil.rmtree(work, ignore_errors=True)
    switches = set()
    for line in out.splitlines():
        if line.startswith("STATE switches"):
            switches = {int(word) for word in line.split()[2:]}
    m = re.search(r" STORYPLAY turns=(\d+) epilogue=(yes|no)", out)
    return row, switches, bool(m and m.group(2) == "yes"), int(m.group(1)) if m else 0


def columns(ends, epilogues):
    def on(k):
        return sum(1 for s in ends if k in s)
    fortfirst = sum(1 for s in ends if 69 in s and 65 not in s)
    return [epilogues, on(80), on(69), on(65), fortfirst, on(72), on(571), on(572), on(573)]


HEADER = ("epilogue", "truce", "envoy done", "envoy first", "fort first", "villages burned",
          "fort won", "plain won", "coast won")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--seeds", type=int, default=50)
    ap.add_argument("--stride", type=int, default=10000019,
                    help="the step between two seeds of the self-player (default 10000019)")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--walkthroughs", action="store_true",
                    help="replay the walkthroughs' play files with seeds 1..N instead of the self-player")
    args = ap.parse_args()
    if args.seeds < 1 or args.stride < 1:
        ap.error("--seeds and --stride must be at least 1")
    sim = os.path.join(args.build, "brimwold-sim")
    data = os.path.join(args.build, "data")
    if args.walkthroughs:
        rows = [name for name, _ in walkthroughs()]
        runs = [(name, who, seed, ["--play", os.path.join(REPO, "tests", "walkthrough", name + ".play"),
                                   "--turns", "0"])
                for name, who in walkthroughs() for seed in range(1, args.seeds + 1)]
    else:
        seeds = [1 + k * args.stride for k in range(args.seeds)]
        if seeds[-1] > 0xFFFFFFFF:
            ap.error("the last seed is past 4294967295: fewer seeds or a smaller stride")
        rows = [(style, name) for style in STYLES for name, _ in PLAYERS]
        runs = [((style, name), who, seed, ["--story", style, "--turns", str(TURNS)])
                for style in STYLES for name, who in PLAYERS for seed in seeds]
    ends = collections.defaultdict(list)
    epilogues = collections.Counter()
    turns = collections.defaultdict(list)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for row, switches, epilogue, played in pool.map(lambda r: play(sim, data, *r), runs):
            ends[row].append(switches)
            epilogues[row] += epilogue
            if epilogue:
                turns[row].append(played)
    first = "| style | player | runs | " if not args.walkthroughs else "| walkthrough | runs | "
    print(first + " | ".join(HEADER) + " |" + (" turns to the epilogue |" if not args.walkthroughs else ""))
    print("|---" * (len(HEADER) + (3 if not args.walkthroughs else 2)) + ("|---|" if not args.walkthroughs else "|"))
    for row in rows:
        counts = columns(ends[row], epilogues[row] if not args.walkthroughs else "–")
        if args.walkthroughs:
            print(f"| `{row}` | {len(ends[row])} | " + " | ".join(str(c) for c in counts) + " |")
        else:
            t = sorted(turns[row])
            span = f"{t[0]}–{t[-1]} (median {t[len(t) // 2]})" if t else "–"
            print(f"| `{row[0]}` | {row[1]} | {len(ends[row])} | " + " | ".join(str(c) for c in counts)
                  + f" | {span} |")


if __name__ == "__main__":
    main()
