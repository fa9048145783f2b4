#!/usr/bin/env python3
"""Holds a walkthrough's output to the story's calendar and pace.

    story_timing.py LOG DATA_SRC

LOG is what brimwold-sim printed for a play file, DATA_SRC the content folder
(UTF-8) whose story it played. Prints one line for each scene that breaks a
rule below and exits 1 when there is any:

- a scene that names a season or a time shows only in the months that make
  it true (SEASONS, checked on every line, whoever printed it);
- two scenes that contradict each other do not show at the same turn end
  (SAME_TURN), nor too close together or in the wrong order (AFTER), and a
  scene that promises another is followed by it in time (PROMISES);
- one turn end that the player pressed ("DO end") shows at most two story
  windows: ANNOUNCE and TALK lines whose text is a text block of the story
  or the date events. Windows of the player's own doings (the quests,
  searches and dungeons a party was sent on) and of other actions (pub,
  contact, visit) are not counted.
"""
import pathlib
import re
import sys

TURNS_PER_MONTH = 20

# A phrase and the months in which a scene that holds it may show.
SEASONS = [
    ("봄이 오면", {12, 1, 2}),                       # spring is still to come
    ("가장 긴 밤이 다가왔다", {12}),
    ("길드 창립 1주년\\n\\n한 해 전 봄", {4}),        # the anniversary on its day
    ("1주년입니다. 시민들이", {4}),
    ("한 해 전 이맘때", {4}),
    ("한 해 전 봄", {3, 4, 5}),
    ("곧 길드 창립 1주년", {3}),
    ("창립 1주년 준비", {4}),
    ("봄이 다 가도록", {5, 6}),                      # late spring, or just after it
    ("새해", {1}),
    ("가을 학기", {9}),
    ("첫눈", {11, 12}),
    ("한겨울", {12, 1, 2}),
    ("한여름", {6, 7, 8}),
    ("초여름", {5, 6}),
    ("늦봄", {5}),
    ("늦가을", {10, 11}),
    # the yearly festivals and anniversaries (the date events' first year, the epilogue's calendar after it)
    ("창립 2주년", {4}),
    ("창립 3주년", {4}),
    ("꽃의 축제", {5}),
    ("하지제", {6}),
    ("탄신", {7}),
    ("등불 밤", {8}),
    ("수확제", {9}),
    ("망자의 밤", {10}),
    ("가장 긴 밤이오", {12}),
    ("가장 긴 밤, 길드원들은", {12}),
    ("별빛 제전", {2}),
]

# Two scenes that must not show at the same turn end.
SAME_TURN = [
    ("자금이 모자라 길드원 급료를 치르지 못했습니다", "새해 첫 급료에 모두 들떠"),
]

# A scene, a scene that may only follow it this many turns later or more, and why.
# The truce must hold a season (three months) before Kertus flares up again:
# "휴전은 지켜지고 있지만" says it has been kept, which a few weeks do not make.
AFTER = [
    ("휴전으로 모든 전쟁이 멎어", "국경 분쟁이 다시", 3 * TURNS_PER_MONTH),
]

# A scene that says the longest night is past, and the prophecy of a longest
# night to come: a December must lie between them.
DECEMBER_BETWEEN = [
    ("한 해의 가장 긴 밤, 옛 왕들의 무덤에서", "가장 긴 밤은 이미 지났지만"),
]

# A scene that promises another, the scene it promises, and within how many
# turns (counted from the promise) it must show, when the run lasts that long.
PROMISES = [
    # the first turn of April promises the anniversary that April
    ("창립 1주년 준비로 회관이 분주", "ANNOUNCE 길드 창립 1주년\\n", TURNS_PER_MONTH - 1),
    # the third week of March promises it by the end of April
    ("곧 길드 창립 1주년입니다", "ANNOUNCE 길드 창립 1주년\\n", 2 * 5 - 1 + TURNS_PER_MONTH),
]

MOST_WINDOWS = 2

LINE = re.compile(r"^(\d+)-(\d+)-(\d+)-(\d+) (\S+)(?: (.*))?$")


def turn_of(y, m, w, t):
    return ((y * 12 + m - 1) * 4 + w - 1) * 5 + t - 1


def month_of(turn):
    return turn // TURNS_PER_MONTH % 12 + 1


def story_openings(datasrc):
    """The first text line of every story window the story files and the
    date events can show."""
    files = sorted((datasrc / "scenario").glob("*.scn")) + sorted((datasrc / "dateevn").glob("*.evn"))
    openings = set()
    for path in files:
        lines = path.read_text(encoding="utf-8").splitlines()
        want = False
        for i, line in enumerate(lines):
            if line in (":announce", ":talk", ":talkchr"):
                want = True
            elif want and line == "&start":
                if i + 1 < len(lines):
                    openings.add(lines[i + 1])
                want = False
    return openings


def window_opening(kind, text):
    if kind == "TALK":
        text = text.split(": ", 1)[1] if ": " in text else ""
    return text.split("\\n", 1)[0]


def check(log_lines, openings):
    problems = []
    shown = []  # (turn, date text, whole line)
    windows = {}  # date -> [openings] of story windows at a pressed turn end
    pressed = False
    for raw in log_lines:
        match = LINE.match(raw)
        if not match:
            continue
        y, m, w, t = (int(match.group(i)) for i in range(1, 5))
        kind, text = match.group(5), match.group(6) or ""
        date = "-".join(match.group(i) for i in range(1, 5))
        if kind == "DO":
            pressed = text == "end" or text.startswith("end ")
            continue
        turn = turn_of(y, m, w, t)
        shown.append((turn, date, raw))
        if pressed and kind in ("ANNOUNCE", "TALK") and window_opening(kind, text) in openings:
            windows.setdefault(date, []).append(window_opening(kind, text))

    for turn, date, line in shown:
        for phrase, months in SEASONS:
            if phrase in line and month_of(turn) not in months:
                problems.append(f"{date}: \"{phrase}\" belongs to months {sorted(months)}, "
                                f"not {month_of(turn)}: {line[:100]}")

    def when(phrase):
        return [(turn, date) for turn, date, line in shown if phrase in line]

    for first, second in SAME_TURN:
        for turn, date in when(first):
            if turn in (t for t, _ in when(second)):
                problems.append(f"{date}: \"{first}\" and \"{second}\" at the same turn end")
    for first, then, gap in AFTER:
        for turn, date in when(then):
            before = [t for t, _ in when(first) if t <= turn]
            if not before and when(first):
                problems.append(f"{date}: \"{then}\" before \"{first}\"")
            elif before and turn - max(before) < gap:
                problems.append(f"{date}: \"{then}\" {turn - max(before)} turns after \"{first}\" "
                                f"(at least {gap})")
    for first, then in DECEMBER_BETWEEN:
        for turn, date in when(then):
            before = [t for t, _ in when(first) if t <= turn]
            if before and not any(month_of(t) == 12 for t in range(max(before), turn)):
                problems.append(f"{date}: \"{then}\" with no December since \"{first}\"")
    last = shown[-1][0] if shown else 0
    for first, then, within in PROMISES:
        for turn, date in when(first):
            kept = [t for t, _ in when(then) if turn <= t <= turn + within]
            if not kept and last >= turn + within:
                problems.append(f"{date}: \"{first}\" is not followed by \"{then}\" within {within} turns")

    for date, opened in windows.items():
        if len(opened) > MOST_WINDOWS:
            problems.append(f"{date}: {len(opened)} story windows at one turn end (at most "
                            f"{MOST_WINDOWS}): " + " | ".join(o[:30] for o in opened))
    return problems


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    log = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8").splitlines()
    problems = check(log, story_openings(pathlib.Path(sys.argv[2])))
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
