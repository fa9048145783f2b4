#!/usr/bin/env python3
"""Makes the saved games of one release for tests/saves/corpus.

Plays Alfred's walkthrough (tests/walkthrough/chr0.play, brimwold-sim --chr 0
--seed 1) on a copy of the build's data folder with a save at its start, at
the start of each chapter, before the last story quest and after the
epilogue, and copies the slots into OUT/start, OUT/chapter2, ..., with
OUT/damaged, the start save with its main file cut in half. The saves with
the journal and the autosave come from the game window (see the README).

    scripts/corpus-saves.py --build build --out tests/saves/corpus/0.3-content2 [--only start,epilogue]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Where each save is made: before the first line of the walkthrough that
# starts with the marker (the first turn end, the chapters' story quests, the
# war of chapter 4 and the last quest), and at its end.
POINTS = [
    ("start", "end"),
    ("chapter2", "quest Vanguard 6"),
    ("chapter3", "quest Vanguard 7"),
    ("chapter4", "war Guard 1"),
    ("lastquest", "quest Vanguard 9"),
]
FIRSTSLOT = 2  # the walkthrough saves into slot 1 itself


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--out", required=True)
    parser.add_argument("--only", help="comma-separated names of the saves to keep")
    args = parser.parse_args()
    names = [name for name, _ in POINTS] + ["epilogue"]
    keep = set(args.only.split(",")) if args.only else set(names + ["damaged"])

    lines = open(os.path.join(ROOT, "tests/walkthrough/chr0.play"), encoding="utf-8").read().split("\n")
    play, slots, pending = [], {}, list(POINTS)
    for line in lines:
        if pending and line.strip() == pending[0][1]:
            slots[pending[0][0]] = FIRSTSLOT + len(slots)
            play.append("save %d" % slots[pending[0][0]])
            pending.pop(0)
        play.append(line)
    if pending:
        sys.exit("the walkthrough has no line '%s' for the save '%s'" % (pending[0][1], pending[0][0]))
    slots["epilogue"] = FIRSTSLOT + len(slots)
    play.append("save %d" % slots["epilogue"])

    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(os.path.join(args.build, "data"), os.path.join(work, "data"))
        os.makedirs(os.path.join(work, "home", ".config"))
        playfile = os.path.join(work, "corpus.play")
        open(playfile, "w", encoding="utf-8").write("\n".join(play) + "\n")
        env = dict(os.environ, HOME=os.path.join(work, "home"), XDG_CONFIG_HOME=os.path.join(work, "home", ".config"))
        run = subprocess.run(
            [os.path.join(os.path.abspath(args.build), "brimwold-sim"), "--chr", "0", "--seed", "1", "--data",
             os.path.join(work, "data"), "--play", playfile, "--turns", "0"],
            capture_output=True, text=True, env=env, cwd=work)
        bad = [l for l in run.stdout.split("\n") if " ERROR " in l or " REFUSED " in l or " GAMEOVER" in l]
        if run.returncode != 0 or bad:
            sys.exit("the walkthrough did not play through (exit %d):\n%s" % (run.returncode, "\n".join(bad[:5])))
        os.makedirs(args.out, exist_ok=True)
        for name in names:
            if name in keep:
                target = os.path.join(args.out, name)
                shutil.rmtree(target, ignore_errors=True)
                shutil.copytree(os.path.join(work, "data", "save", "save%d" % slots[name]), target)
        if "damaged" in keep:
            target = os.path.join(args.out, "damaged")
            shutil.rmtree(target, ignore_errors=True)
            shutil.copytree(os.path.join(work, "data", "save", "save%d" % slots["start"]), target)
            main = os.path.join(target, "mainsave.sav")
            os.truncate(main, os.path.getsize(main) // 2)
    print("saves in %s: %s" % (args.out, ", ".join(sorted(n for n in names + ["damaged"] if n in keep))))


if __name__ == "__main__":
    main()
