#!/usr/bin/env python3
"""Prints the guild's gold in each walkthrough at the start of each quarter.

Plays every walkthrough of tests/walkthrough/ with brimwold-sim on a scratch
copy of the data folder, reading the purse after every action (each "end N"
is pressed as N single presses, which plays the same game), and prints one
Markdown row per walkthrough: the gold at the first action on or after
200-7-1-1, 200-10-1-1, 201-1-1-1 and 201-4-1-1, and at the end of the play (its STATE lines).

    scripts/gold-by-quarter.py --build build
"""
import argparse
import os
import re
import shutil
import subprocess
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QUARTERS = [(200, 7), (200, 10), (201, 1), (201, 4)]


def walkthroughs():
    """(play file, simulator arguments, seed) of each walkthrough, as the tests run them."""
    with open(os.path.join(REPO, "tests", "walkthrough", "walkthroughs.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                who, args, seed, _ = line.rstrip("\n").split(",")
                yield who, args.split(), int(seed)


def probed(play):
    out = []
    for line in play.splitlines():
        words = line.split()
        if words and words[0] == "end":
            out += ["end", "gold"] * (int(words[1]) if len(words) > 1 else 1)
        elif words and not line.startswith("#"):
            out += [line, "gold"]
    return "\n".join(out) + "\n"


def golds(build, who, args, seed):
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(os.path.join(build, "data"), os.path.join(scratch, "data"))
        play = os.path.join(scratch, "probe.play")
        with open(os.path.join(REPO, "tests", "walkthrough", who + ".play"), encoding="utf-8") as f:
            text = probed(f.read())
        with open(play, "w", encoding="utf-8") as f:
            f.write(text)
        run = subprocess.run([os.path.join(build, "brimwold-sim")] + args +
                             ["--seed", str(seed), "--data", os.path.join(scratch, "data"), "--play", play],
                             capture_output=True, text=True)
    seen, end = [], {}
    for line in run.stdout.splitlines():
        m = re.match(r"^(\d+)-(\d+)-(\d+)-(\d+) GOLD (-?\d+)$", line)
        if m:
            seen.append((tuple(int(g) for g in m.groups()[:4]), int(m.group(5))))
        m = re.match(r"^STATE (gold|date) (\S+)", line)
        if m:
            end[m.group(1)] = m.group(2)
    return seen, end


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    options = parser.parse_args()
    print("| walkthrough | July 200 | October 200 | January 201 | April 201 | at its end |")
    print("|---|---|---|---|---|---|")
    for who, args, seed in walkthroughs():
        seen, end = golds(options.build, who, args, seed)
        cells = []
        for year, month in QUARTERS:
            later = [g for (d, g) in seen if (d[0], d[1]) >= (year, month)]
            cells.append(str(later[0]) if later else "—")
        cells.append(f"{end['gold']} ({end['date']})")
        print(f"| `{who}.play` | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
