#!/usr/bin/env python3
"""Checks a walkthrough played in another language against its Korean run.

    translated_run.py LOG KOREAN_TRANSCRIPT STORY_CATALOG EPILOGUE ENDING

The same play with the same seed must be the same game: every line of LOG
has the date and the kind (MSG, TALK, DO, STATE, ...) of the Korean
transcript's line at the same place. No line but the play file's own
commands (DO lines echo them) may hold Hangul: a Korean text there is one
that the catalogs do not translate. Unless ENDING is gameover, the
epilogue's first story window must show under its translated title (the
first line of the catalog's translation of the epilogue's first text).
Exits 1 with every problem named."""
import re
import sys

HANGUL = re.compile("[\uac00-\ud7a3\u3131-\u318e]")


def kinds(lines):
    out = []
    for line in lines:
        m = re.match(r"^(\S+) (\S+)", line)
        out.append((m.group(1), m.group(2)) if m else (line, ""))
    return out


def catalog(path):
    """The msgid -> msgstr pairs of a .po file (no fuzzy entries)."""
    entries, cur, field, fuzzy = {}, {"msgid": "", "msgstr": ""}, None, False

    def unquote(s):
        return bytes(s.strip()[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")

    for line in open(path, encoding="utf-8").read().split("\n") + [""]:
        if not line.strip():
            if cur["msgid"] and cur["msgstr"] and not fuzzy:
                entries[cur["msgid"]] = cur["msgstr"]
            cur, field, fuzzy = {"msgid": "", "msgstr": ""}, None, False
        elif line.startswith("#,") and "fuzzy" in line:
            fuzzy = True
        elif line.startswith("#"):
            continue
        elif line.startswith("msgid "):
            field = "msgid"
            cur[field] = unquote(line[6:])
        elif line.startswith("msgstr "):
            field = "msgstr"
            cur[field] = unquote(line[7:])
        elif line.startswith('"') and field:
            cur[field] += unquote(line)
    return entries


def firsttext(epilogue):
    lines = open(epilogue, encoding="utf-8").read().split("\n")
    start = lines.index("&start")
    end = lines.index("&end", start)
    return "\n".join(lines[start + 1:end])


def main():
    log, korean, story, epilogue, ending = sys.argv[1:6]
    got = open(log, encoding="utf-8").read().splitlines()
    want = open(korean, encoding="utf-8").read().splitlines()
    problems = []
    if kinds(got) != kinds(want):
        at = next((i for i, (a, b) in enumerate(zip(kinds(got), kinds(want))) if a != b), min(len(got), len(want)))
        problems.append(f"not the Korean run's game from line {at + 1} on "
                        f"({len(got)} lines against {len(want)}): {got[at][:90] if at < len(got) else '(end)'}")
    for n, line in enumerate(got, 1):
        if HANGUL.search(line) and not re.match(r"^\S+ DO ", line):
            problems.append(f"line {n} holds Korean: {line[:120]}")
    if ending != "gameover":
        korean_text = firsttext(epilogue)
        translation = catalog(story).get(korean_text)
        if not translation:
            problems.append("the epilogue's first text has no translation in " + story)
        else:
            title = translation.split("\n")[0]
            if not any(re.match(r"^\S+ ANNOUNCE " + re.escape(title + "\\n"), line) for line in got):
                problems.append(f'the epilogue ("{title}") never showed')
    print("\n".join(problems[:20]))
    sys.exit(1 if problems else 0)


main()
