#!/usr/bin/env python3
"""Measures how often early recruits survive the shipped expeditions.

For every case (a story or side quest, a war, a dungeon level by level) it
plays brimwold-sim over many seeds with a party of four and a party of six
fresh recruits, the kind the story hands out at the start, with the most
charismatic member leading, and tallies the outcome of each party: came home
with everyone, came home with losses, wiped out, or still away when the run
stopped.

The content is copied and changed only so that every target is open at once:
the first scenario file is replaced by one that hands out recruits and opens
all quests, wars and dungeons on the first turn end, and the main character
(who stays home) starts in the city of the dungeon being measured. Everything
the parties meet is the content as it is.

    scripts/survival.py --build build --seeds 100 --jobs 2
    scripts/survival.py --build build --src /other/data-src --only dungeons
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The harness scenario: twenty recruits, every quest, war and dungeon open.
HARNESS = """[START]
:switch
&off
900
-optend-
:switch
&on
900
:openguild
{recruits}{quests}:onwar
1
:onwar
2
:onwar
3
:ondungeon
5
1
:ondungeon
9
1
[END]
"""

QUESTS = list(range(1, 11))
WARS = list(range(1, 4))
DUNGEONS = ((4, 1, 4), (5, 1, 3), (9, 1, 5))  # city, dungeon, levels


def stage(build, workdir, city, recruits, source):
    src = os.path.join(workdir, f"src{city}")
    dst = os.path.join(workdir, f"c{city}", "data")
    if os.path.isdir(dst):
        return dst
    shutil.copytree(source, src)
    with open(os.path.join(src, "chrstat0.txt"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    lines[1] = str(city)
    with open(os.path.join(src, "chrstat0.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    text = HARNESS.format(recruits=":addrandom\n" * recruits,
                          quests="".join(f":onquest\n{q}\n200\n" for q in QUESTS))
    with open(os.path.join(src, "scenario", "scenario1.scn"), "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run([os.path.join(build, "stage_data"), src, dst], check=True,
                   stdout=subprocess.DEVNULL)
    return dst


def parties(line):
    """name -> (members, state) from the STATE party lines."""
    out = {}
    for l in line.splitlines():
        if l.startswith("STATE party "):
            name = l.rsplit(" name=", 1)[1]
            members = [m for m in re.search(r"members=([0-9,]*)", l).group(1).split(",") if m]
            state = re.search(r"state=(\w+)", l).group(1)
            out[name] = (members, state)
    return out


def outcome(found, name, size):
    """'whole', 'losses', 'wiped' or 'away' for the party called name."""
    if name not in found:
        return "wiped"
    members, state = found[name]
    if state == "away":
        return "away"
    return "whole" if len(members) == size else "losses"


def run(sim, data, seed, plan, turns):
    """plan: list of (name, members, order line); returns the sim's output."""
    lines = ["end"]
    for name, members, _ in plan:
        lines.append(f"party {name} {' '.join(members)}")
    for _, _, line in plan:
        lines.append(line)
    lines.append(f"end {turns}")
    res = subprocess.run([sim, "--data", data, "--chr", "0", "--seed", str(seed), "--play", "-",
                          "--turns", "0"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True)
    bad = [l for l in res.stdout.splitlines() if " REFUSED " in l or " ERROR " in l]
    if bad or " GAMEOVER" in res.stdout:
        sys.exit(f"seed {seed}: {bad[0] if bad else 'the main character died'}")
    return res.stdout


SLOTS = threading.local()
NEXTSLOT = iter(range(10, 0, -1))
SLOTLOCK = threading.Lock()


def slot():
    """A save slot of this worker's own, so parallel runs do not share one."""
    if not hasattr(SLOTS, "n"):
        with SLOTLOCK:
            SLOTS.n = next(NEXTSLOT)
    return SLOTS.n


def charismas(sim, data, seed):
    """adventurer number -> charisma of the harness's recruits in this seed's world."""
    n = slot()
    subprocess.run([sim, "--data", data, "--chr", "0", "--seed", str(seed), "--play", "-",
                    "--turns", "0"], input=f"end\nsave {n}\n", capture_output=True, text=True)
    out = {}
    folder = os.path.join(data, "save", f"save{n}")
    for name in os.listdir(folder):
        m = re.fullmatch(r"adv(\d+)\.adv", name)
        if m and int(m.group(1)) >= 900:
            with open(os.path.join(folder, name), encoding="cp949") as f:
                out[m.group(1)] = int(f.read().splitlines()[18])
    return out


def ledby(group, charisma):
    """The group ordered by charisma, most first. The first is the leader, and when a
    leader dies the member in the lowest place takes over: a player puts the most
    charismatic first, since a party larger than its leader's charisma fights below
    its strength."""
    return sorted(group, key=lambda a: -charisma.get(a, 0))


def recruits(start, size, count):
    """count groups of size adventurer numbers, the harness's recruits from 999 down."""
    return [[str(start - g * size - i) for i in range(size)] for g in range(count)]


def row(name, size, tally, n):
    pct = {k: 100.0 * tally.get(k, 0) / n for k in ("whole", "losses", "wiped", "away")}
    print(f"{name:<16} {size:>4}  {pct['whole']:5.1f}% {pct['losses']:5.1f}% "
          f"{pct['wiped']:5.1f}% {pct['away']:5.1f}%  {100 - pct['wiped']:5.1f}%", flush=True)


def warnames(data):
    """The names of the wars, in the order of the war list."""
    with open(os.path.join(data, "wars", "warlist.txt"), encoding="cp949") as f:
        lines = f.read().splitlines()
    return lines[1:1 + 2 * int(lines[0]):2]


def oneseed(sim, folders, seed, only):
    """All cases of one seed: {(case, size): outcome} and {(dungeon, size): depth fallen}."""
    outcomes, fell = {}, {}
    # The recruits of a seed are the same whatever the start city.
    cha = charismas(sim, folders[1], seed)
    if "quests" in only:
        data = folders[1]
        targets = [("quest", q) for q in QUESTS] + [("war", w) for w in WARS]
        for size in (4, 6):
            groups = recruits(999, size, len(targets))
            # Quests and wars: one party per target, all of one size.
            plan = [(f"{kind}{k}", ledby(groups[i], cha), f"{kind} {kind}{k} {k}")
                    for i, (kind, k) in enumerate(targets)]
            text = run(sim, data, seed, plan, 60)
            found = parties(text)
            for kind, k in targets:
                outcomes[(f"{kind}{k}", size)] = outcome(found, f"{kind}{k}", size)
            # A war ends in victory, in a stalemate or with the truce; its victory
            # story window is titled "<war name> - 승리".
            for k, name in enumerate(warnames(folders[1]), start=1):
                if re.search(rf" ANNOUNCE {re.escape(name)} - 승리\\n", text):
                    outcomes[(f"war{k} won", size)] = "whole"
    if "dungeons" in only:
        for city, k, levels in DUNGEONS:
            data = folders[city]
            for size in (4, 6):
                # One party ordered to the last level; the recorded depth tells
                # where a party that was wiped out fell.
                text = run(sim, data, seed, [("P", ledby(recruits(999, size, 1)[0], cha),
                                              f"dungeon P {k} {levels}")], 80)
                name = f"dungeon{city}-{k}"
                o = outcome(parties(text), "P", size)
                outcomes[(name, size)] = o
                if o == "wiped":
                    m = re.search(rf"STATE dungeons .*\b{city}-{k}=(\d+)", text)
                    fell[(name, size)] = max(1, int(m.group(1)) if m else 1)
    return outcomes, fell


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--seeds", type=int, default=200)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--src", default=os.path.join(REPO, "data-src"),
                    help="the content folder to measure (default: data-src)")
    ap.add_argument("--only", nargs="*", choices=["quests", "dungeons"],
                    help="measure only these (quests includes the wars)")
    args = ap.parse_args()
    sim = os.path.join(args.build, "brimwold-sim")
    only = args.only or ["quests", "dungeons"]
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    n = args.seeds
    workdir = tempfile.mkdtemp(prefix="survival-")
    try:
        # Stage every folder first, so the whole measurement sees one state of data-src.
        # Enough recruits for a party of six on every quest and war at once.
        folders = {1: stage(args.build, workdir, 1, 6 * (len(QUESTS) + len(WARS)) + 4, args.src)}
        for city, _, _ in DUNGEONS:
            folders[city] = stage(args.build, workdir, city, 20, args.src)
        tally, fell = {}, {}
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for outcomes, depths in pool.map(lambda s: oneseed(sim, folders, s, only), seeds):
                for key, o in outcomes.items():
                    tally.setdefault(key, {})
                    tally[key][o] = tally[key].get(o, 0) + 1
                for key, d in depths.items():
                    fell.setdefault(key, []).append(d)
        print(f"{'case':<16} {'size':>4}  {'whole':>6} {'losses':>6} {'wiped':>6} {'away':>6}  survive")
        for key in sorted(tally, key=lambda k: (not k[0].startswith("quest"), k[0], k[1])):
            if not key[0].endswith(" won"):
                row(key[0], key[1], tally[key], n)
        if "quests" in only:
            for k in WARS:
                for size in (4, 6):
                    won = tally.get((f"war{k} won", size), {}).get("whole", 0)
                    print(f"{f'war{k} won':<16} {size:>4}  {100.0 * won / n:5.1f}% of the parties won")
        for city, k, levels in DUNGEONS if "dungeons" in only else ():
            name = f"dungeon{city}-{k}"
            for size in (4, 6):
                for depth in range(1, levels + 1):
                    lost = sum(1 for d in fell.get((name, size), []) if d <= depth)
                    print(f"{name} to {depth:<4} {size:>4}  {'':>6} {'':>6} "
                          f"{100.0 * lost / n:5.1f}% {'':>6}  {100 - 100.0 * lost / n:5.1f}%")
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
