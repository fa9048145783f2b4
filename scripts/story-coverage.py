#!/usr/bin/env python3
"""Measures which blocks of the shipped scripts the walkthroughs reach.

Plays every walkthrough of tests/walkthrough/walkthroughs.txt with
brimwold-sim exactly as its CTest does (its player, its seed, its play file,
"--turns 0", on a fresh copy of the staged data folder, with a home and
configuration folder of its own), merging the coverage of all of them into
one file (brimwold-sim --coverage). Then it lists every block of every script
file of the staged data folder, found the way the runners find them: a
"[START]" line opens a block of a scenario, quest, dungeon depth, event,
search or trade file, an "[onjoin]" or "[onend]" line a section of a war
file, and the lines between "&start" and "&end" are text, never markers.

It prints, per file and in total, the blocks reached and the blocks there
are, the share of story blocks reached, and every block never reached with
its first lines. Story blocks are the blocks of scenario files (scenario/),
quest files, dungeon depth scenarios and event files (date, pub, place and
contact events); search, war and trade files are counted apart.

    scripts/story-coverage.py [--build build]            # a plain report
    scripts/story-coverage.py --markdown [--notes FILE]  # the Markdown page
    scripts/story-coverage.py --write docs/coverage.md   # rewrites the page, keeping its notes
    scripts/story-coverage.py --check docs/coverage.md   # fails unless the page is true
    scripts/story-coverage.py --coverage runs.cov        # also keeps the merged coverage file

The page keeps a note ("why") for each block never reached, keyed by
PATH:LINE, and a "Remarks" section written by hand; --write and --check carry
both over from the page they read (a note whose block moved to another line
follows it when the block's first lines are unchanged). Notes that begin
"**Bug" are listed again at the top. --check fails when the page differs
from what --write would write, or when a story block never reached has no
note. Every run must end as its CTest expects and print its transcript;
otherwise nothing is printed and the exit status is 1.
"""
import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WALKDIR = os.path.join(REPO, "tests", "walkthrough")
STORY_KINDS = ("scenario", "quest", "dungeon", "event")
OTHER_KINDS = ("search", "war", "trade")
NO_NOTE = "**no note yet**"
SHOWN = 110  # characters of a block's first lines that identify it


def walkthroughs():
    """(name, player arguments, seed, ending) of each walkthrough, as the CTests run them."""
    with open(os.path.join(WALKDIR, "walkthroughs.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, who, seed, ending = line.rstrip("\n").split(",")
                yield name, who.split(), seed, ending


def play(sim, data, name, who, seed, ending, coverage):
    """Plays one walkthrough into the coverage file; the reason when it went wrong, else None."""
    with tempfile.TemporaryDirectory(prefix="coverage-" + name + "-") as work:
        shutil.copytree(data, os.path.join(work, "data"))
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        run = subprocess.run([sim] + who + ["--seed", seed, "--data", os.path.join(work, "data"), "--play",
                                            os.path.join(WALKDIR, name + ".play"), "--turns", "0",
                                            "--coverage", coverage],
                             capture_output=True, env=env)
    out = run.stdout.decode("utf-8", "replace")
    bad = "ERROR|REFUSED" if ending == "gameover" else "ERROR|REFUSED|GAMEOVER"
    shown = re.search(r"^[0-9-]+ (%s) .*" % bad, out, re.M)
    if run.returncode != 0 or shown:
        return "exited with %d%s %s" % (run.returncode, ", printing " + shown.group(0) if shown else ":",
                                        run.stderr.decode("utf-8", "replace").strip())
    with open(os.path.join(WALKDIR, name + ".transcript"), "rb") as f:
        if f.read() != run.stdout:
            return "played differently from its transcript (the walkthrough's CTest fails too)"
    return None


def readcoverage(path):
    blocks = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line and not line.startswith("#"):
                name, number = line.rsplit(":", 1)
                blocks.add((name, int(number)))
    return blocks


def lines_of(data, rel):
    """The lines of a data file, as CP949 text."""
    with open(os.path.join(data, rel), "rb") as f:
        raw = f.read()
    raw = raw.split(b"\x1a", 1)[0]
    return [line.rstrip(b"\r").decode("cp949", "replace") for line in raw.split(b"\n")]


def listed_names(data, rel, pairs):
    """The file names a list file gives: with pairs, its count line, then name and file lines."""
    lines = lines_of(data, rel)
    if not pairs:
        return [l.strip() for l in lines if l.strip()]
    try:
        count = int(lines[0].split()[0])
    except (IndexError, ValueError):
        return []
    return [lines[2 + 2 * k].strip() for k in range(count) if 2 + 2 * k < len(lines)]


def relname(gamename):
    return gamename.replace("\\", "/")


def scriptfiles(data):
    """{path relative to the data folder: kind} of every script file of the data folder."""
    files = {}
    for folder, dirs, names in os.walk(data):
        rel = os.path.relpath(folder, data).replace(os.sep, "/")
        if rel == "save" or rel.startswith("save/"):
            dirs[:] = []
            continue
        for name in names:
            path = name if rel == "." else rel + "/" + name
            if name.endswith(".evn"):
                files[path] = "event"
            elif name.endswith(".scn"):
                top = path.split("/")[0]
                files[path] = {"quests": "quest", "dungeon": "dungeon"}.get(top, "scenario")
            elif name.endswith(".trd"):
                files[path] = "trade"
    for name in listed_names(data, "common/trade.txt", False):
        files[relname(name)] = "trade"
    spotlists = listed_names(data, "searchcity.txt", False)[0::2]
    for spotlist in spotlists:
        for name in listed_names(data, relname(spotlist), True):
            files[relname(name)] = "search"
    for name in listed_names(data, "wars/warlist.txt", True):
        files[relname(name)] = "war"
    return {path: kind for path, kind in files.items() if os.path.isfile(os.path.join(data, path))}


def blocks_of(lines, kind):
    """[(marker line from 1, first lines that identify the block)] of one script file."""
    markers = ("[onjoin]", "[onend]") if kind == "war" else ("[START]",)
    ends = (":end",) if kind == "war" else ("[END]",)
    found = []
    intext = False
    for i, line in enumerate(lines):
        if intext:
            intext = line != "&end"
            continue
        if line == "&start":
            intext = True
        elif line in markers:
            found.append(i)
    blocks = []
    for n, i in enumerate(found):
        stop = found[n + 1] if n + 1 < len(found) else len(lines)
        words = []
        for line in lines[i + 1:stop]:
            if line in ends:
                break
            if line.strip() and line not in ("&start", "&end"):
                words.append(line.strip())
            if len(" ".join(words)) > SHOWN:
                break
        shown = " ".join(words)
        if len(shown) > SHOWN:
            shown = shown[:SHOWN - 1] + "…"
        remark = []
        j = i - 1
        while j >= 0 and lines[j].strip() and lines[j] not in ends + markers:
            remark.insert(0, lines[j].strip())
            j -= 1
        if remark:
            first = remark[0].lstrip("# ")
            shown = "(" + (first if len(first) <= 70 else first[:69] + "…") + ") " + shown
        blocks.append((i + 1, shown))
    return blocks


class Report:
    def __init__(self, data, reached, runs):
        self.runs = runs
        self.files = scriptfiles(data)
        self.blocks = {}  # path -> [(line, shown)]
        for path, kind in self.files.items():
            self.blocks[path] = blocks_of(lines_of(data, path), kind)
        known = {(p, line) for p, bl in self.blocks.items() for line, _ in bl}
        self.stray = sorted(reached - known)  # recorded, but no block of ours: the file finder misses a kind
        self.reached = reached & known

    def paths(self, kinds):
        return sorted((p for p in self.files if self.files[p] in kinds), key=lambda p: (kinds.index(self.files[p]), p))

    def count(self, paths):
        blocks = sum(len(self.blocks[p]) for p in paths)
        reached = sum(1 for p in paths for line, _ in self.blocks[p] if (p, line) in self.reached)
        return reached, blocks

    def missed(self, kinds):
        return [(p, line, shown) for p in self.paths(kinds) for line, shown in self.blocks[p]
                if (p, line) not in self.reached]


def share(reached, blocks):
    return "%d of %d (%.1f %%)" % (reached, blocks, 100.0 * reached / blocks if blocks else 0.0)


def plain(report):
    out = ["Walkthroughs: " + " ".join(report.runs), ""]
    width = max(len(p) for p in report.files)
    out.append("%-*s  %-8s  reached/blocks" % (width, "file", "kind"))
    for p in report.paths(STORY_KINDS + OTHER_KINDS):
        reached, blocks = report.count([p])
        out.append("%-*s  %-8s  %d/%d" % (width, p, report.files[p], reached, blocks))
    out.append("")
    out.append("story blocks (scenario, quest, dungeon depth and event files) reached: "
               + share(*report.count(report.paths(STORY_KINDS))))
    out.append("search, war and trade blocks reached: " + share(*report.count(report.paths(OTHER_KINDS))))
    out.append("all blocks reached: " + share(*report.count(report.paths(STORY_KINDS + OTHER_KINDS))))
    out.append("")
    out.append("never reached:")
    for p, line, shown in report.missed(STORY_KINDS + OTHER_KINDS):
        out.append("%s:%d  %s" % (p, line, shown))
    return "\n".join(out) + "\n"


def cell(text):
    return text.replace("|", "\\|")


REMARKS = "## Remarks"


def readnotes(page):
    """What an existing page says by hand: its notes by PATH:LINE and by (path, shown), and its remarks."""
    bykey, byblock, remarks = {}, {}, []
    if not page or not os.path.exists(page):
        return bykey, byblock, remarks
    with open(page, encoding="utf-8") as f:
        text = f.read()
    if "\n" + REMARKS + "\n" in text:
        part = text.split("\n" + REMARKS + "\n", 1)[1].split("\n## ", 1)[0]
        remarks = part.strip("\n").splitlines()
    for line in text.splitlines(True):
            m = re.match(r"^\| `([^`]+):(\d+)` \| (.*) \| (.*) \|$", line.rstrip("\n"))
            if not m or m.group(4) == NO_NOTE:
                continue
            shown = m.group(3).replace("\\|", "|")
            bykey[(m.group(1), int(m.group(2)))] = m.group(4)
            byblock.setdefault((m.group(1), shown), []).append(m.group(4))
    return bykey, byblock, remarks


def note(notes, path, line, shown):
    bykey, byblock, _ = notes
    if (path, line) in bykey:
        return bykey[(path, line)]
    moved = byblock.get((path, shown), [])
    return moved[0] if len(moved) == 1 else NO_NOTE


def markdown(report, notes):
    out = []
    add = out.append
    add("# Script coverage of the walkthroughs")
    add("")
    add("<!-- Written by `scripts/story-coverage.py --write docs/coverage.md`; the CTest story_coverage_doc")
    add("     runs it with --check. Edit only the notes (the last column of the tables of blocks never reached)")
    add("     and the Remarks; the rest is the script's. -->")
    add("")
    add("Which blocks of the shipped scripts the walkthroughs reach: " + ", ".join("`%s`" % r for r in report.runs)
        + " (`tests/walkthrough/walkthroughs.txt`), each played as its CTest plays it, their coverage merged "
        "(`brimwold-sim --coverage`).")
    add("")
    add("A block is what a runner decides on at once: from a `[START]` line in scenario, quest, dungeon depth, "
        "event, search and trade files, from an `[onjoin]` or `[onend]` line in war files (text between `&start` "
        "and `&end` is never a marker). It is reached when its options passed and its commands began. "
        "**Story blocks** are those of the scenario files (`scenario/`), quest files (`quests/`), dungeon depth "
        "scenarios (`dungeon/*.scn`) and every event file (date, pub, place and contact events); search, war and "
        "trade files are counted apart.")
    add("")
    add("| blocks | reached |")
    add("|---|---|")
    add("| **story** | **%s** |" % share(*report.count(report.paths(STORY_KINDS))))
    for kinds, label in ((("scenario",), "scenario files"), (("quest",), "quest files"),
                         (("dungeon",), "dungeon depths"), (("event",), "event files"),
                         (("search",), "search files"), (("war",), "war files"), (("trade",), "trade files")):
        add("| %s | %s |" % (label, share(*report.count(report.paths(kinds)))))
    add("| all | %s |" % share(*report.count(report.paths(STORY_KINDS + OTHER_KINDS))))
    add("")
    bugs = [(p, line, note(notes, p, line, shown)) for p, line, shown in report.missed(STORY_KINDS + OTHER_KINDS)]
    bugs = [b for b in bugs if b[2].startswith("**Bug")]
    add("## Blocks never reached that are bugs")
    add("")
    if bugs:
        for p, line, text in bugs:
            add("- `%s:%d`: %s" % (p, line, text))
    else:
        add("None.")
    add("")
    add(REMARKS)
    add("")
    out.extend(notes[2] or ["None."])
    add("")
    add("## Per file")
    add("")
    add("| file | kind | reached | blocks |")
    add("|---|---|---|---|")
    for p in report.paths(STORY_KINDS + OTHER_KINDS):
        reached, blocks = report.count([p])
        add("| `%s` | %s | %d | %d |" % (p, report.files[p], reached, blocks))
    for kinds, title in ((STORY_KINDS, "Story blocks never reached"),
                         (OTHER_KINDS, "Search, war and trade blocks never reached")):
        add("")
        add("## " + title)
        missed = report.missed(kinds)
        if not missed:
            add("")
            add("None.")
        current = None
        for p, line, shown in missed:
            if p != current:
                current = p
                add("")
                add("### `%s`" % p)
                add("")
                add("| block | first lines | why |")
                add("|---|---|---|")
            add("| `%s:%d` | %s | %s |" % (p, line, cell(shown), note(notes, p, line, shown)))
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"), help="the build folder (brimwold-sim, data)")
    parser.add_argument("--markdown", action="store_true", help="print the Markdown page")
    parser.add_argument("--notes", help="a page whose notes the Markdown page takes over")
    parser.add_argument("--write", metavar="PAGE", help="rewrite PAGE, keeping its notes")
    parser.add_argument("--check", metavar="PAGE", help="fail unless PAGE is what --write would write")
    parser.add_argument("--coverage", metavar="FILE", help="keep the merged coverage file as FILE")
    options = parser.parse_args()

    sim = os.path.join(options.build, "brimwold-sim")
    data = os.path.join(options.build, "data")
    runs, failed = [], []
    with tempfile.TemporaryDirectory(prefix="coverage-") as scratch:
        coverage = os.path.join(scratch, "walkthroughs.cov")
        for name, who, seed, ending in walkthroughs():
            runs.append(name)
            problem = play(sim, data, name, who, seed, ending, coverage)
            if problem:
                failed.append("%s.play %s" % (name, problem))
        reached = readcoverage(coverage) if os.path.exists(coverage) else set()
        if options.coverage:
            shutil.copyfile(coverage, options.coverage)
    for problem in failed:
        print("story-coverage: " + problem, file=sys.stderr)
    report = Report(data, reached, runs)
    for p, line in report.stray:
        print("story-coverage: %s:%d ran but is no block this script found" % (p, line), file=sys.stderr)
    if failed or report.stray:
        return 1

    page = options.write or options.check
    if options.markdown or page:
        text = markdown(report, readnotes(page or options.notes))
    else:
        text = plain(report)
    if options.write:
        with open(options.write, "w", encoding="utf-8") as f:
            f.write(text)
    elif options.check:
        with open(options.check, encoding="utf-8") as f:
            old = f.read()
        problems = 0
        if old != text:
            sys.stdout.writelines(difflib.unified_diff(old.splitlines(True), text.splitlines(True), options.check,
                                                       "now"))
            print("story-coverage: %s is out of date; rewrite it with --write %s and fill in the notes"
                  % (options.check, options.check), file=sys.stderr)
            problems += 1
        story = text.split("## Story blocks never reached", 1)[1].split("\n## ", 1)[0]
        if NO_NOTE in story:
            print("story-coverage: a story block never reached has no note in %s" % options.check, file=sys.stderr)
            problems += 1
        return 1 if problems else 0
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
