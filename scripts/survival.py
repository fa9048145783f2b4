#!/usr/bin/env python3
"""Measures how often early recruits survive the shipped expeditions.

For every case (a story or side quest, a war, a dungeon level by level, a
search spot) it
plays brimwold-sim over many seeds with a party of four and a party of six
fresh recruits, the kind the story hands out at the start, with the most
charismatic member leading, and tallies the outcome of each party: came home
with everyone, came home with losses, wiped out, or still away when the run
stopped.

The content is copied and changed only so that every target is open at once:
the first scenario file is replaced by one that hands out recruits and opens
all quests, wars and dungeons on the first turn end, every search spot is
listed open, the guild gets the gold for the searches' upkeep, and the main
character (who stays home) starts in the city of the dungeon or the search
spots being measured. Everything the parties meet is the content as it is.

A search spot is measured as a quest is: one party on each spot of a city at
once, ordered for SEARCH_TURNS turns (the longest length describe.txt
states); its fights are the blocks of its search file that draw them. A
fight block that waits for a switch of the story (the Karden scouts of the
Castel outpost, from chapter 2 on) is measured with that switch on: the
city's spots then run in a copy whose harness turns it on.

    scripts/survival.py --build build --seeds 100 --jobs 2
    scripts/survival.py --build build --src /other/data-src --only dungeons
    scripts/survival.py --build build --seeds 100 --jobs 2 --seasoned

Neighbouring seeds are not independent: the simulator's clock starts at the
seed and every reseed reads it one further, so seed 8 replays much of seed
7's draws (the first four recruits of seeds 1 to 100 come in only 37
different sets, and a fight's share moves in steps of several points). The
seeds are therefore spaced --stride apart, 10000019 by default, so that no
two runs share a stretch of draws; that allows at most 430 seeds. --stride 1
gives the neighbouring seeds 1, 2, 3, ... the first tables of
docs/balance.md were measured with.

    scripts/survival.py --build build --seeds 100 --stride 1 --only quests

With --describe FILE it compares the danger each quest, war, dungeon and
search spot of a describe.txt states with what it measured for four fresh
recruits (a dungeon at its deepest level): 낮음 from 95 % coming home alive,
보통 from 75 %, 높음 from 50 %, 매우 높음 below; it names each that
disagrees and exits 1. It then measures parties of four only. The CTest
describe_dangers_measured runs it over 400 seeds.

    scripts/survival.py --build build --seeds 400 --describe build/data/describe.txt

With --item CODE every party carries that item (one is put into storage for
each party and handed over with the play file's "equip"), to measure what
the shops' gear is worth.

    scripts/survival.py --build build --seeds 400 --only quests --item 5

With --seasoned it measures parties of six seasoned members instead. An
adventurer of this game never grows: no fight, quest or year changes his
abilities, weapons or armour (only the guild's fame grows, and fame decides
who in a pub will join). What a year of play gives a guild is choice and
order, and that is what a seasoned party is made of here:

- a pool of recruits to choose from, --pool of them for each party (12 by
  default: the eight walkthroughs' guilds hold 6, 12 or 17 members after
  their first year). By then the guild's fame lets any adventurer of a pub
  join (in `chr0.play` the three fames add up to 1,405 in April 201, and an
  adventurer refuses only while ten times the sum of his abilities is more),
  so the pool is drawn as the story's own recruits are (`:addrandom`),
  unsifted;
- the six a player keeps from it: the most charismatic of the pool leads
  (a leader with less charisma than the party has members holds the whole
  party back), and the five others are those with the most of the abilities
  the party sheet's attack and defence are made of (the two abilities of
  their calling's attack, dexterity and health), as the character sheet
  shows them;
- a formation: warriors and priests in the front row, mages and thieves in
  the rear, whoever is left over in the middle.

No item is carried: the items of a year depend on which searches and
dungeon levels a guild went to, and the only one the walkthroughs' guilds
hold after their year, "드래곤의 빛", is the reward of the envoy's quest
itself. So the figure is a lower bound for a guild that also equips its
best party. It is representative because it is made of what the
walkthroughs' guilds have after their first year (about a dozen members,
the story's recruits among them, a fame that bars nobody) and of nothing a
player cannot do from the pub and the guild window; the fights and the
content are left as they are.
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
{recruits}{items}{quests}:onwar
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
{gold}{switches}[END]
"""

QUESTS = list(range(1, 11))
WARS = list(range(1, 4))
DUNGEONS = ((4, 1, 4), (5, 1, 3), (9, 1, 5))  # city, dungeon, levels
SEARCH_TURNS = 10


def readlines(path):
    """The lines of a content file, UTF-8 in data-src and CP949 once staged."""
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        text = raw.decode("cp949")
    return text.replace("\r\n", "\n").split("\n")


def searchlists(source):
    """city -> (list file, open list file) of the search spots, from searchcity.txt."""
    lines = [l.strip() for l in readlines(os.path.join(source, "searchcity.txt")) if l.strip()]
    return {city: (lines[2 * (city - 1)], lines[2 * city - 1]) for city in range(1, len(lines) // 2 + 1)}


def searchspots(source):
    """city -> the spot numbers 1..N of its search list (cities without spots left out)."""
    spots = {}
    for city, (listfile, _) in searchlists(source).items():
        lines = readlines(os.path.join(source, listfile.replace("\\", "/")))
        count = int(lines[0]) if lines and lines[0].strip().isdigit() else 0
        if count > 0:
            spots[city] = list(range(1, count + 1))
    return spots


def fightswitches(source, city):
    """The switches that a fight block of one of the city's search files needs on
    (a fight of the story's later chapters): the spot is measured with them on."""
    listfile = searchlists(source)[city][0]
    lines = readlines(os.path.join(source, listfile.replace("\\", "/")))
    count = int(lines[0]) if lines and lines[0].strip().isdigit() else 0
    needed = set()
    for k in range(count):
        spotfile = lines[2 + 2 * k].strip().replace("\\", "/")
        text = "\n".join(readlines(os.path.join(source, spotfile)))
        for block in re.findall(r"\[START\](.*?)\[END\]", text, re.S):
            options = block.split("-optend-")[0]
            if ":fight" in block:
                needed |= {int(k) for k in re.findall(r":switch\n&on\n(\d+)", options)}
    return needed


def openallspots(src):
    """Lists every search spot of every city open in the copied content."""
    for city, (listfile, openfile) in searchlists(src).items():
        lines = readlines(os.path.join(src, listfile.replace("\\", "/")))
        count = int(lines[0]) if lines and lines[0].strip().isdigit() else 0
        with open(os.path.join(src, openfile.replace("\\", "/")), "w", encoding="utf-8") as f:
            f.write("measured\n[START]\n" + "".join(f"{k}\n" for k in range(1, count + 1)) + "0\n")


def stage(build, workdir, city, recruits, source, item=0, switches=()):
    """A staged copy for the city; with switches, a copy of its own with those on."""
    tag = f"{city}" + "".join(f"s{k}" for k in sorted(switches))
    src = os.path.join(workdir, f"src{tag}")
    dst = os.path.join(workdir, f"c{tag}", "data")
    if os.path.isdir(dst):
        return dst
    shutil.copytree(source, src)
    with open(os.path.join(src, "chrstat0.txt"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    lines[1] = str(city)
    with open(os.path.join(src, "chrstat0.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    # With an item, one into storage for every party that can be out at once.
    items = f":additem\n{item}\n" * (len(QUESTS) + len(WARS)) if item else ""
    # 12,000 GP for the searches' upkeep: a :gp amount counts only its low 8 bits.
    text = HARNESS.format(recruits=":addrandom\n" * recruits, items=items, gold=":gp\n120\n" * 100,
                          switches="".join(f":switch\n&on\n{k}\n" for k in sorted(switches)),
                          quests="".join(f":onquest\n{q}\n200\n" for q in QUESTS))
    with open(os.path.join(src, "scenario", "scenario1.scn"), "w", encoding="utf-8") as f:
        f.write(text)
    openallspots(src)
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


def run(sim, data, seed, plan, turns, item=0):
    """plan: list of (name, (members, cells), order line), cells None or each member's
    formation cell; with an item, each party is handed one from storage first.
    Returns the sim's output."""
    lines = ["end"]
    for place, (name, (members, cells), _) in enumerate(plan, start=1):
        lines.append(f"party {name} {' '.join(members)}")
        for a, cell in (cells or {}).items():
            lines.append(f"cell {name} {a} {cell}")
        if item:
            lines.append(f"equip {name} {place}")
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


def recruitsheets(sim, data, seed, lowest):
    """adventurer number -> (calling, abilities) of the harness's recruits (numbers from
    lowest up) in this seed's world, read from a saved game: the abilities are strength,
    intelligence, wisdom, dexterity, charisma and health."""
    n = slot()
    subprocess.run([sim, "--data", data, "--chr", "0", "--seed", str(seed), "--play", "-",
                    "--turns", "0"], input=f"end\nsave {n}\n", capture_output=True, text=True)
    out = {}
    folder = os.path.join(data, "save", f"save{n}")
    for name in os.listdir(folder):
        m = re.fullmatch(r"adv(\d+)\.adv", name)
        if m and lowest <= int(m.group(1)) < 1000:
            with open(os.path.join(folder, name), encoding="cp949") as f:
                lines = f.read().splitlines()
            out[m.group(1)] = (int(lines[9]), [int(v) for v in lines[14:20]])
    return out


STR, INT, WIS, DEX, CHA, HLT = range(6)
# The two abilities of each calling's attack: warrior, mage, priest, thief.
ATTACK = {1: (STR, HLT), 2: (INT, WIS), 3: (STR, WIS), 4: (WIS, DEX)}
# The rows a calling stands in, best first: 0 front (cells 1-3), 1 middle, 2 rear.
ROWS = {1: (0, 1, 2), 3: (0, 1, 2), 2: (2, 1, 0), 4: (2, 1, 0)}


def ledby(group, sheets):
    """The group ordered by charisma, most first. The first is the leader, and when a
    leader dies the member in the lowest place takes over: a player puts the most
    charismatic first, since a party larger than its leader's charisma fights below
    its strength."""
    return sorted(group, key=lambda a: -sheets[a][1][CHA] if a in sheets else 0)


def seasoned(pool, sheets, size=6):
    """The party a player keeps from a pool of recruits: the most charismatic leads,
    the others are those with the most of the abilities attack and defence are made of.
    Returns the members, leader first, and the formation cell of each."""
    leader = ledby(pool, sheets)[0]

    def worth(a):
        job, st = sheets[a]
        return sum(st[i] for i in ATTACK.get(job, ())) + st[DEX] + st[HLT]
    rest = sorted((a for a in pool if a != leader), key=lambda a: -worth(a))[:size - 1]
    members = [leader] + ledby(rest, sheets)
    free = {0: [1, 2, 3], 1: [4, 5, 6], 2: [7, 8, 9]}
    cells = {}
    # Each to the best row of its calling that has a free cell: the middle row takes
    # the overflow of the front and the rear.
    for a in members:
        for row in ROWS.get(sheets[a][0], (1, 0, 2)):
            if free[row]:
                cells[a] = free[row].pop(0)
                break
    return members, cells


def recruits(start, size, count):
    """count groups of size adventurer numbers, the harness's recruits from 999 down."""
    return [[str(start - g * size - i) for i in range(size)] for g in range(count)]


# The kinds of party: 4 and 6 fresh recruits, or six seasoned members.
SEASONED = "6s"
SIZE = {4: 4, 6: 6, SEASONED: 6}


def row(name, size, tally, n):
    pct = {k: 100.0 * tally.get(k, 0) / n for k in ("whole", "losses", "wiped", "away")}
    print(f"{name:<16} {size:>4}  {pct['whole']:5.1f}% {pct['losses']:5.1f}% "
          f"{pct['wiped']:5.1f}% {pct['away']:5.1f}%  {100 - pct['wiped']:5.1f}%", flush=True)


# The danger words of describe.txt and the share of four fresh recruits who
# come home alive that each stands for (at least this many percent).
DANGER_BANDS = (("낮음", 95.0), ("보통", 75.0), ("높음", 50.0), ("매우 높음", 0.0))


def danger_of(survive):
    for word, least in DANGER_BANDS:
        if survive >= least:
            return word
    return DANGER_BANDS[-1][0]


def described_dangers(path):
    """The danger that describe.txt states for each quest, war, dungeon and
    search spot, keyed as the measurement names them (quest1, war2,
    dungeon4-1, search3-2)."""
    with open(path, encoding="cp949") as f:
        lines = f.read().replace("\r\n", "\n").split("\n")
    stated, i = {}, 0
    while i < len(lines):
        kind = lines[i].strip()
        if kind in (":quest", ":war", ":dungeon", ":search") and i + 6 < len(lines):
            target = lines[i + 1].split()
            name = {":quest": "quest", ":war": "war", ":dungeon": "dungeon", ":search": "search"}[kind]
            if target:
                key = name + ("-".join(target) if name in ("dungeon", "search") else target[0])
                stated[key] = lines[i + 4].strip()
            i += 7
        else:
            i += 1
    return stated


def check_dangers(stated, survive):
    """Lines naming every target whose stated danger is not what was measured."""
    wrong = []
    for key, word in sorted(stated.items()):
        if key not in survive:
            continue
        measured = danger_of(survive[key])
        if measured != word:
            wrong.append(f"{key}: describe.txt says {word}, four fresh recruits survive "
                         f"{survive[key]:.1f}% ({measured})")
    return wrong


def warnames(data):
    """The names of the wars, in the order of the war list."""
    with open(os.path.join(data, "wars", "warlist.txt"), encoding="cp949") as f:
        lines = f.read().splitlines()
    return lines[1:1 + 2 * int(lines[0]):2]


def parties_of(kinds, sheets, start, count, pool):
    """For each kind of party, count parties (members, cells) made of the harness's
    recruits from start down, each party drawn from its own recruits."""
    out = {}
    for kind in kinds:
        if kind == SEASONED:
            out[kind] = [seasoned(g, sheets) for g in recruits(start, pool, count)]
        else:
            out[kind] = [(ledby(g, sheets), None) for g in recruits(start, kind, count)]
    return out


def oneseed(sim, folders, seed, only, kinds, pool, lowest, item=0, spots=None):
    """All cases of one seed: {(case, kind): outcome} and {(dungeon, kind): depth fallen}."""
    outcomes, fell = {}, {}
    # The recruits of a seed are the same whatever the start city.
    sheets = recruitsheets(sim, folders[1], seed, lowest)
    if "quests" in only:
        data = folders[1]
        targets = [("quest", q) for q in QUESTS] + [("war", w) for w in WARS]
        groups = parties_of(kinds, sheets, 999, len(targets), pool)
        for kind in kinds:
            # Quests and wars: one party per target, all of one kind.
            plan = [(f"{kind_}{k}", groups[kind][i], f"{kind_} {kind_}{k} {k}")
                    for i, (kind_, k) in enumerate(targets)]
            text = run(sim, data, seed, plan, 60, item)
            found = parties(text)
            for kind_, k in targets:
                outcomes[(f"{kind_}{k}", kind)] = outcome(found, f"{kind_}{k}", SIZE[kind])
            # A war ends in victory, in a stalemate or with the truce; its victory
            # story window is titled "<war name> - 승리".
            for k, name in enumerate(warnames(folders[1]), start=1):
                if re.search(rf" ANNOUNCE {re.escape(name)} - 승리\\n", text):
                    outcomes[(f"war{k} won", kind)] = "whole"
    if "dungeons" in only:
        groups = parties_of(kinds, sheets, 999, 1, pool)
        for city, k, levels in DUNGEONS:
            data = folders[city]
            for kind in kinds:
                # One party ordered to the last level; the recorded depth tells
                # where a party that was wiped out fell.
                text = run(sim, data, seed, [("P", groups[kind][0], f"dungeon P {k} {levels}")], 80, item)
                name = f"dungeon{city}-{k}"
                o = outcome(parties(text), "P", SIZE[kind])
                outcomes[(name, kind)] = o
                if o == "wiped":
                    m = re.search(rf"STATE dungeons .*\b{city}-{k}=(\d+)", text)
                    fell[(name, kind)] = max(1, int(m.group(1)) if m else 1)
    if "searches" in only:
        # One party of each kind per spot of a city, all of the city's spots at once.
        for city, ks in sorted((spots or {}).items()):
            groups = parties_of(kinds, sheets, 999, len(ks), pool)
            for kind in kinds:
                plan = [(f"search{city}-{k}", groups[kind][i], f"search search{city}-{k} {k} {SEARCH_TURNS}")
                        for i, k in enumerate(ks)]
                found = parties(run(sim, folders.get(f"search{city}", folders[city]), seed, plan,
                                    SEARCH_TURNS + 2, item))
                for k in ks:
                    name = f"search{city}-{k}"
                    outcomes[(name, kind)] = outcome(found, name, SIZE[kind])
    return outcomes, fell


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--seeds", type=int, default=200)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--stride", type=int, default=10000019,
                    help="the step between two seeds (default 10000019; see above)")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--src", default=os.path.join(REPO, "data-src"),
                    help="the content folder to measure (default: data-src)")
    ap.add_argument("--only", nargs="*", choices=["quests", "dungeons", "searches"],
                    help="measure only these (quests includes the wars)")
    ap.add_argument("--seasoned", action="store_true",
                    help="parties of six seasoned members (size 6s) instead of four and six fresh recruits")
    ap.add_argument("--item", type=int, default=0,
                    help="every party carries this item (its code, 1..8), as a guild that bought one would")
    ap.add_argument("--pool", type=int, default=12,
                    help="with --seasoned, the recruits each seasoned party is chosen from (default 12)")
    ap.add_argument("--describe", default=None, metavar="FILE",
                    help="compare the dangers a describe.txt states with the measured survival of four "
                         "fresh recruits; exits 1 when one disagrees")
    args = ap.parse_args()
    # The recruits take the adventurer numbers from 999 down; the world's own
    # adventurers (at most 20 in each of the 14 cities) keep the numbers below 300.
    if args.seasoned and not 6 <= args.pool <= 50:
        ap.error("--pool must be 6 to 50")
    if args.seeds < 1:
        ap.error("--seeds must be at least 1")
    if not 0 <= args.item <= 8:
        ap.error("--item must be an item code, 1..8 (0 for none)")
    sim = os.path.join(args.build, "brimwold-sim")
    only = args.only or ["quests", "dungeons", "searches"]
    # The stated dangers are read for four fresh recruits alone.
    kinds = [SEASONED] if args.seasoned else [4] if args.describe else [4, 6]
    per = args.pool if args.seasoned else 6  # recruits one party of the largest kind takes
    if args.stride < 1:
        ap.error("--stride must be at least 1")
    seeds = [args.first_seed + k * args.stride for k in range(args.seeds)]
    if seeds[-1] > 0xFFFFFFFF:
        ap.error("the last seed is past 4294967295: fewer seeds or a smaller stride")
    n = args.seeds
    workdir = tempfile.mkdtemp(prefix="survival-")
    try:
        # Stage every folder first, so the whole measurement sees one state of data-src.
        # Enough recruits for a party of the largest kind on every quest and war at once.
        count = per * (len(QUESTS) + len(WARS)) + 4
        folders = {1: stage(args.build, workdir, 1, count, args.src, args.item)}
        spots = searchspots(args.src) if "searches" in only else {}
        # A city's folder serves its dungeon and its spots; enough recruits for a
        # party of the largest kind on each of its spots at once.
        most = max([len(ks) for ks in spots.values()] + [1])
        for city in sorted({c for c, _, _ in DUNGEONS} | set(spots)):
            folders[city] = stage(args.build, workdir, city, max(20, per * most), args.src, args.item)
        # A spot whose fights come only in a later chapter is measured with the
        # chapter's switch on, in a folder of its own.
        for city in spots:
            needed = fightswitches(args.src, city)
            if needed:
                folders[f"search{city}"] = stage(args.build, workdir, city, max(20, per * most), args.src,
                                                 args.item, needed)
        tally, fell = {}, {}
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for outcomes, depths in pool.map(
                    lambda s: oneseed(sim, folders, s, only, kinds, args.pool, 1000 - count, args.item, spots),
                    seeds):
                for key, o in outcomes.items():
                    tally.setdefault(key, {})
                    tally[key][o] = tally[key].get(o, 0) + 1
                for key, d in depths.items():
                    fell.setdefault(key, []).append(d)
        print(f"{'case':<16} {'size':>4}  {'whole':>6} {'losses':>6} {'wiped':>6} {'away':>6}  survive")
        order = {k: i for i, k in enumerate(kinds)}
        def caseorder(key):
            name = key[0]
            if name.startswith("search"):
                city, k = name[6:].split("-")
                return (2, int(city), int(k), order[key[1]])
            return (0 if name.startswith("quest") else 1, name, 0, order[key[1]])
        for key in sorted(tally, key=caseorder):
            if not key[0].endswith(" won"):
                row(key[0], key[1], tally[key], n)
        if "quests" in only:
            for k in WARS:
                for kind in kinds:
                    won = tally.get((f"war{k} won", kind), {}).get("whole", 0)
                    print(f"{f'war{k} won':<16} {kind:>4}  {100.0 * won / n:5.1f}% of the parties won")
        survive = {}  # of four fresh recruits, for --describe; a dungeon at its deepest level
        for (name, kind), counts in tally.items():
            if kind == 4 and not name.endswith(" won"):
                survive[name] = 100.0 - 100.0 * counts.get("wiped", 0) / n
        for city, k, levels in DUNGEONS if "dungeons" in only else ():
            name = f"dungeon{city}-{k}"
            for kind in kinds:
                for depth in range(1, levels + 1):
                    lost = sum(1 for d in fell.get((name, kind), []) if d <= depth)
                    print(f"{name} to {depth:<4} {kind:>4}  {'':>6} {'':>6} "
                          f"{100.0 * lost / n:5.1f}% {'':>6}  {100 - 100.0 * lost / n:5.1f}%")
                    if kind == 4 and depth == levels:
                        survive[name] = 100 - 100.0 * lost / n
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    if args.describe:
        if args.seasoned or args.item:
            ap.error("--describe compares with four fresh recruits carrying nothing")
        wrong = check_dangers(described_dangers(args.describe), survive)
        for line in wrong:
            print("danger:", line)
        print(f"describe.txt: {len(wrong)} stated dangers disagree with the measurement")
        sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
