#!/usr/bin/env python3
"""Writes the seed corpora of the reader harnesses into tests/fuzz/corpus/.

Each seed is a file of the shipped content (data-src, UTF-8 with LF) turned
into the bytes the game reads (CP949, CR LF), behind the two bytes the
harnesses start with: which file of the family it becomes, and a random seed.
Play files are taken as they are (UTF-8). Saved-game edits and journals are
written here by hand.
"""
import pathlib
import sys

top = pathlib.Path(__file__).resolve().parent.parent
src = top / "data-src"
out = top / "tests" / "fuzz" / "corpus"


def staged(path):
    text = path.read_text(encoding="utf-8").replace("\r\n", "\n")
    return text.replace("\n", "\r\n").encode("cp949")


def seed(harness, choice, files, limit=12):
    folder = out / harness
    folder.mkdir(parents=True, exist_ok=True)
    for path in sorted(files)[:limit]:
        name = f"{choice:02d}-" + str(path.relative_to(top)).replace("/", "_")
        (folder / name).write_bytes(bytes([choice, 1]) + staged(path))


def g(pattern):
    return list(src.glob(pattern))


# fuzz_world: the order of its target table.
seed("world", 0, g("city.txt"))
seed("world", 1, g("citylocs.txt"))
seed("world", 2, g("common/movefile.txt"))
seed("world", 3, g("common/citynat.txt"))
seed("world", 4, g("common/commongo.txt") + g("chr/golist*.txt"))
seed("world", 5, g("common/commoncity.txt") + g("chr/gocity*.txt"))
seed("world", 6, g("searchcity.txt"))
seed("world", 7, g("search/city0*.txt"), 3)
seed("world", 8, g("dungeon/*_open.txt"), 3)
seed("world", 9, g("dungeonlist.txt"))
seed("world", 10, g("wars/warlist.txt"))
seed("world", 11, g("wars/warbool.txt"))
seed("world", 12, g("quests/questlist.txt"))
seed("world", 13, g("quests/questbool.txt"))
seed("world", 14, g("chrstat0.txt"))

# fuzz_story: scenario, event, story text.
seed("story", 0, g("scenario/*.scn") + g("quests/*.scn") + g("dungeon/*.scn"), 40)
seed("story", 1, g("*.evn") + g("dateevn/*.evn") + g("contact/*.evn") + g("go/*/*.evn") + g("chr/go/*.evn"), 20)
seed("story", 1, g("go/shop/*.evn"), 4)
seed("story", 2, g("prologue/*.txt"), 4)

# fuzz_jobs: trade index, trade file, search file, war file.
seed("jobs", 0, g("common/trade.txt"))
seed("jobs", 1, g("trade/*.trd"), 6)
seed("jobs", 2, g("search/c0*.txt"), 10)
seed("jobs", 3, [p for p in g("wars/*.txt") if p.name.startswith("war") and p.name[3:4].isdigit()], 6)

# fuzz_records: adventurer, party, route, monster, dungeon, rumours.
seed("records", 0, g("chr/*.adv") + g("richard.txt"))
seed("records", 2, g("move/*.txt"), 4)
seed("records", 3, g("monster/*.txt"), 6)
seed("records", 4, g("dungeon/*.dgn"))
seed("records", 5, g("gossip/gossip.txt"))

# fuzz_play: the walkthrough play files as they are.
play = out / "play"
play.mkdir(parents=True, exist_ok=True)
for path in sorted((top / "tests" / "walkthrough").glob("*.play")):
    (play / path.name).write_bytes(path.read_bytes())

# fuzz_save: an unchanged saved game (even first byte, no edits), one with
# a few lines edited (3-byte line number, new text), and the start of a
# main file on its own (odd first byte).
save = out / "save"
save.mkdir(parents=True, exist_ok=True)
(save / "00-unchanged").write_bytes(b"\x00")
(save / "00-edited").write_bytes(b"\x00" + b"\x00\x00\x01199\n\x00\x00\x05-7\n\x00\x00\x07true\n")
(save / "01-start").write_bytes(b"\x01" + b"Alfric\r\n200\r\n4\r\n1\r\n1\r\n2000\r\nfalse\r\n")

# fuzz_journal: small journals as the game writes them (CP949, CR LF), a few
# damaged ones, and one (odd first byte) whose entries the harness repeats
# past the limit.
journal = out / "journal"
journal.mkdir(parents=True, exist_ok=True)
header = "BRIMWOLD JOURNAL 1"
good = [
    "1\t1\t1\t1\tstory\t프롤로그\t먼 옛날 브림월드에는\\n길드가 하나 있었다.",
    "1\t1\t1\t2\tmessage\t\t현재 선택하신 위치에\\x0d\\n파티가 없습니다.",
    "1\t2\t3\t4\ttalk\t토비\t역이 \\\\ 그대로\\x1a끝\\x09탭",
    "12\t12\t4\t5\tnotice\t\t원정대: '상인 호위' 의뢰, 4턴",
]


def journalseed(name, choice, lines, end="\r\n", lastend=True):
    text = end.join([header] + lines) + (end if lastend else "")
    (journal / name).write_bytes(bytes([choice, 1]) + text.encode("cp949"))


journalseed("00-entries", 0, good)
journalseed("00-empty", 0, [])
journalseed("00-lf-unended", 0, good, "\n", lastend=False)
journalseed("01-repeated", 1, good[:2])
journalseed("00-ctrl-z", 0, [good[0], "1\t1\t1\t2\tmessage\t\t잘린\x1a줄", good[1]])
journalseed("00-fields", 0, [good[0], "1\t1\t1\t2\tmessage\t\t하나\t더", "1234567890\t1\t1\t1\ttalk\t\t날짜"])
journalseed("00-long-line", 0, [good[0], "1\t1\t1\t2\tmessage\t\t" + "가" * 4100, good[1]])
