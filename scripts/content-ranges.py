#!/usr/bin/env python3
"""Lists the numbers the content in data-src uses: switches, variables,
quests, wars, dungeons, search spots, visit places, items and scenario slots,
with the files that use each, and the switch and variable numbers still free.

    scripts/content-ranges.py [DATA-SRC]        (default: data-src beside scripts/)
    scripts/content-ranges.py --free [DATA-SRC] (only the free switch and variable ranges)
    scripts/content-ranges.py --markdown [DATA-SRC] (the same as Markdown tables)

It reads the UTF-8 sources, not a staged CP949 folder. Script files are read
the way the game reads them: a keyword line, then its arguments, one a line;
text blocks between "&start" and "&end" are skipped, so story text never
counts as a keyword.
"""
import sys
from collections import defaultdict
from pathlib import Path

MAXSWITCHES = 1000
MAXQUESTS = 500
MAXWARS = 100

# Argument shapes of each keyword: n a number, t a text line, b a text block
# ("&start" .. "&end"), s "&on"/"&off" then a number, d a date (four
# numbers). The event runner's ":aftertime" takes two dates.
SHAPES = {
    ":switch": "s", ":samevar": "nn", ":location": "n", ":per": "n", ":perspip": "n",
    ":chrnum": "n", ":fam": "nn", ":pervar": "n", ":aftertime": "d", ":gold": "n",
    ":dlg": "t", ":announce": "b", ":talk": "tb", ":talkchr": "b", ":exitfile": "",
    ":addgoto": "ntt", ":addcarry": "ntnnnn", ":change": "nt", ":onwar": "n", ":offwar": "n",
    ":stopquest": "", ":famadd": "nn", ":ondungeon": "nn", ":fight": "tnnn",
    ":additem": "n", ":addvar": "nn", ":killone": "", ":setvar": "nn",
    ":addrandom": "", ":openguild": "", ":gp": "n", ":changequest": "nt",
    ":onquest": "nn", ":offquest": "n", ":addpiptovar100": "n", ":endthewar": "n",
    ":storeitem": "n", ":nocarry": "nt", ":members": "n", ":confirm": "t",
    ":branch": "n", ":nobranch": "n", ":incity": "n",
}

# The keywords of event files; any other keyword there is an ordinary line,
# and its arguments are read as lines too.
EVENT_KEYS = {
    ":switch", ":aftertime", ":chrnum", ":gold", ":nocarry", ":members", ":branch", ":nobranch", ":incity",
    ":confirm", ":dlg", ":talk", ":talkchr", ":exitfile", ":gp",
    ":addgoto", ":addrandom", ":openguild", ":famadd", ":ondungeon", ":offwar", ":storeitem",
}

# What the first argument of a keyword counts as.
SWITCH_KEYS = {":switch"}
VAR_KEYS = {":samevar", ":pervar", ":addvar", ":setvar", ":addpiptovar100"}
QUEST_KEYS = {":onquest", ":offquest", ":changequest"}
WAR_KEYS = {":onwar", ":offwar", ":endthewar"}


# Markdown headings of the tables.
HEADINGS = {
    "switch": "Switches", "var": "Variables", "quest": "Quests", "war": "Wars",
    "dungeon": "Dungeons (city-k)", "search spot": "Search spots (city-k)",
    "place": "Visit places", "item": "Items", "scenario slot": "Scenario slots",
    "city tested by :location": "Cities tested by :location",
    "city given trade jobs by :addcarry": "Cities given trade jobs by :addcarry",
}


class Lines:
    def __init__(self, text):
        self.lines = text.split("\n")
        if self.lines and self.lines[-1] == "":
            self.lines.pop()
        self.pos = 0

    def done(self):
        return self.pos >= len(self.lines)

    def line(self):
        text = self.lines[self.pos] if not self.done() else ""
        self.pos += 1
        return text

    def number(self):
        # A number skips blank lines and drops the rest of its line.
        while not self.done() and self.lines[self.pos].strip() == "":
            self.pos += 1
        words = self.line().split()
        try:
            return int(words[0]) if words else 0
        except ValueError:
            return None

    def block(self):
        while not self.done() and self.line() != "&start":
            pass
        while not self.done() and self.line() != "&end":
            pass


def scanscript(path, rel, uses):
    event = path.suffix == ".evn"
    f = Lines(path.read_text(encoding="utf-8"))
    while not f.done():
        word = f.line()
        shape = SHAPES.get(word)
        if shape is None or (event and word not in EVENT_KEYS):
            continue
        args = []
        for kind in shape:
            if kind == "n":
                args.append(f.number())
            elif kind == "t":
                args.append(f.line())
            elif kind == "b":
                f.block()
            elif kind == "s":
                f.line()
                args.append(f.number())
            elif kind == "d":
                for _ in range(8 if event else 4):
                    args.append(f.number())
        first = args[0] if args else None
        if word in SWITCH_KEYS:
            uses["switch"][first].add(rel)
        elif word in VAR_KEYS:
            uses["var"][first].add(rel)
        elif word in QUEST_KEYS:
            uses["quest"][first].add(rel)
        elif word in WAR_KEYS:
            uses["war"][first].add(rel)
        elif word == ":ondungeon":
            uses["dungeon"][(args[0], args[1])].add(rel)
        elif word in (":additem", ":storeitem"):
            uses["item"][first].add(rel)
        elif word == ":change":
            uses["scenario slot"][first].add(rel)
        elif word == ":addgoto":
            uses["place"][(args[0], args[1])].add(rel)
        elif word == ":location":
            uses["city tested by :location"][first].add(rel)
        elif word == ":addcarry":
            uses["city given trade jobs by :addcarry"][first].add(rel)


def lines_of(path):
    return path.read_text(encoding="utf-8").split("\n")


def namefilecount(path):
    lines = lines_of(path)
    try:
        return int(lines[0].split()[0])
    except (IndexError, ValueError):
        return 0


def scanlists(root, uses):
    def rel(p):
        return str(p.relative_to(root))

    for k in range(1, namefilecount(root / "quests/questlist.txt") + 1):
        uses["quest"][k].add("quests/questlist.txt")
    for k in range(1, namefilecount(root / "wars/warlist.txt") + 1):
        uses["war"][k].add("wars/warlist.txt")
    # Spots and dungeons: per city (the k-th pair of the index) a list file.
    for index, kind in (("searchcity.txt", "search spot"), ("dungeonlist.txt", "dungeon")):
        names = [l for l in lines_of(root / index) if l.strip()]
        for c, name in enumerate(names[0::2], start=1):
            listfile = root / name.replace("\\", "/")
            if listfile.exists():
                for k in range(1, namefilecount(listfile) + 1):
                    uses[kind][(c, k)].add(rel(listfile))
    # Visit places: the shared list and each character's list add to a city.
    golists = [root / "common/commongo.txt"] + sorted((root / "chr").glob("golist*.txt"))
    for golist in golists:
        lines = lines_of(golist)[1:]
        city, i = 1, 0
        while i < len(lines):
            text = lines[i]
            if text == "[END]" or (text == "" and i == len(lines) - 1):
                break
            if text == ":city":
                city = int(lines[i + 1].split()[0])
                i += 2
                continue
            uses["place"][(city, text)].add(rel(golist))
            i += 2
    # The story's first scenario slot is set by the game itself.
    uses["scenario slot"][1].add("a new game (scenario\\scenario1.scn)")


def ranges(numbers):
    out, start, prev = [], None, None
    for n in sorted(numbers):
        if start is None:
            start = prev = n
        elif n == prev + 1:
            prev = n
        else:
            out.append((start, prev))
            start = prev = n
    if start is not None:
        out.append((start, prev))
    return out


def fmt(rs):
    return ", ".join(str(a) if a == b else f"{a}-{b}" for a, b in rs)


def main(argv):
    freeonly = "--free" in argv
    markdown = "--markdown" in argv
    args = [a for a in argv if a not in ("--free", "--markdown")]
    root = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "data-src"
    if not root.is_dir():
        print(f"content-ranges: {root} is not a folder", file=sys.stderr)
        return 2
    uses = defaultdict(lambda: defaultdict(set))
    for path in sorted(root.rglob("*")):
        if path.is_file() and path.suffix in (".scn", ".evn", ".trd", ".txt"):
            scanscript(path, str(path.relative_to(root)), uses)
    scanlists(root, uses)

    for kind, high in (("switch", MAXSWITCHES), ("var", MAXSWITCHES)):
        used = {k for k in uses[kind] if isinstance(k, int)}
        free = ranges(set(range(1, high + 1)) - used)
        label = "switches" if kind == "switch" else "vars"
        print(f"- free {label}: {fmt(free)}" if markdown else f"free {label}: {fmt(free)}")
    if freeonly:
        return 0
    print()
    for kind in ("switch", "var", "quest", "war", "dungeon", "search spot", "place", "item",
                 "scenario slot", "city tested by :location", "city given trade jobs by :addcarry"):
        table = uses.get(kind)
        if not table:
            continue
        if markdown:
            print(f"### {HEADINGS.get(kind, kind)}\n")
            print("| number | used by |" if kind != "place" else "| city: places | from |")
            print("|---|---|")
        else:
            print(f"== {kind}")
        if kind == "place":
            # Visit places: how many each file adds to each city.
            percity = defaultdict(lambda: defaultdict(int))
            for (city, _), files in table.items():
                for name in files:
                    percity[city][name] += 1
            for city in sorted(percity):
                total = sum(percity[city].values())
                parts = ", ".join(f"{n} {name}" for name, n in sorted(percity[city].items()))
                if markdown:
                    print(f"| {city}: {total} | {parts} |")
                else:
                    print(f"city {city}: {total}\t{parts}")
            print()
            continue
        # Numbers used by the same set of files are listed as one range;
        # (city, number) pairs are listed one by one.
        byfiles = defaultdict(list)
        for k, files in table.items():
            byfiles[tuple(sorted(files))].append(k)
        rows = []
        for files, keys in byfiles.items():
            keys.sort(key=lambda k: (k,) if isinstance(k, int) else k)
            if all(isinstance(k, int) for k in keys):
                label = fmt(ranges(keys))
            else:
                label = ", ".join(f"{c}-{k}" for c, k in keys)
            first = keys[0] if isinstance(keys[0], tuple) else (keys[0],)
            rows.append((first, label, files))
        for _, label, files in sorted(rows):
            names = ", ".join(f"`{name}`" if markdown else name for name in files)
            print(f"| {label} | {names} |" if markdown else f"{label}\t{names}")
        print()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
