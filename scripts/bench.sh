#!/usr/bin/env bash
# Runs the benchmarks and prints a Markdown table of the results, each beside
# its baseline and target; the table also goes to bench/results.md.
#
#   scripts/bench.sh [BUILD_DIR]        (default: build)
#
# BENCH_STARTS sets how many times each program is started (default 15);
# BENCH_MUSIC how many times each plays the title tune (default 5, for
# BENCH_MUSIC_SECONDS each, default 4); BENCH_REPS how many repetitions of
# each rules benchmark (default 5), run interleaved in random order;
# BENCH_BUILD=0 skips building the programs first.
# The medians are reported. Needs xvfb-run and python3.
set -euo pipefail

# --starts FILE: started again under xvfb-run; starts the game to its title,
# the window with the title's picture and menus (minimal_qt_title) and the
# empty window program in turn, one line per start:
# "game|title|minimal SECONDS KILOBYTES"; then lets the game sit at its title with
# the title tune playing and the minimal music program play the same tune,
# in turn, one line per run: "gamemusic|minimalmusic FIRSTSOUND KIB RENDERED SHOWN"
# (bench/music_run.py). Without a sound card the sound goes to FluidSynth's
# file driver in both.
if [[ "${1:-}" == "--starts" ]]; then
    build=$2
    results=$3
    cd "$build"
    memfile=$(mktemp)
    once() {
        local name=$1
        shift
        local t0=$EPOCHREALTIME
        /usr/bin/time -f %M -o "$memfile" "$@" >/dev/null 2>&1
        local t1=$EPOCHREALTIME
        echo "$name $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$memfile")"
    }
    # One warm-up start of each, unreported, fills the file cache.
    once game ./TheBrimwold --quit-at-title >/dev/null
    once title ./bench/minimal_qt_title data/title.jpg >/dev/null
    once minimal ./bench/minimal_qt_window >/dev/null
    for ((i = 0; i < BENCH_STARTS_N; i++)); do
        once game ./TheBrimwold --quit-at-title
        once title ./bench/minimal_qt_title data/title.jpg
        once minimal ./bench/minimal_qt_window
    done >"$results"
    rm -f "$memfile"
    sound=$(mktemp --suffix=.raw)
    for ((i = 0; i < BENCH_MUSIC_N; i++)); do
        BRIM_AUDIO_DRIVER=file BRIM_AUDIO_FILE=$sound \
            python3 "$BENCH_ROOT/bench/music_run.py" gamemusic "$BENCH_MUSIC_SECONDS" "$sound" ./TheBrimwold
        python3 "$BENCH_ROOT/bench/music_run.py" minimalmusic "$BENCH_MUSIC_SECONDS" "$sound" \
            ./bench/minimal_qt_music "data/endless_rain[1].mid" "$sound"
    done >>"$results"
    rm -f "$sound"
    exit 0
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
starts=${BENCH_STARTS:-15}
music=${BENCH_MUSIC:-5}
musicseconds=${BENCH_MUSIC_SECONDS:-4}
reps=${BENCH_REPS:-5}
out="$root/bench/results.md"

if [[ "${BENCH_BUILD:-1}" != 0 ]]; then
    nice -n 5 cmake --build "$build" -j2 --target brimwold_bench minimal_qt_window minimal_qt_title minimal_qt_music \
        TheBrimwold \
        >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# Repetitions interleaved in random order, so that a save and its baseline
# share the machine's moods of the moment.
"$build/bench/brimwold_bench" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.5 --benchmark_out="$work/rules.json" --benchmark_out_format=json >&2

BENCH_STARTS_N=$starts BENCH_MUSIC_N=$music BENCH_MUSIC_SECONDS=$musicseconds BENCH_ROOT=$root \
    xvfb-run -a "$root/scripts/bench.sh" --starts "$build" "$work/starts.txt"

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
cores=$(nproc)

python3 - "$work/rules.json" "$work/starts.txt" "$cpu" "$cores" "$load_before" "$load_after" "$starts" "$reps" \
    "$music" "$musicseconds" "$root/README.md" <<'EOF' | tee "$out"
import json, statistics, sys, datetime, io, contextlib

(rules_file, starts_file, cpu, cores, load_before, load_after, starts, reps, music, musicseconds,
 readme) = sys.argv[1:]
rules = {}
for b in json.load(open(rules_file))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        rules[b["run_name"].split("/")[0]] = b

def ms(name, field="real_time"):
    b = rules[name]
    factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b[field] * factor

runs = {"game": [], "title": [], "minimal": []}
musicruns = {"game": [], "title": [], "minimal": []}
for line in open(starts_file):
    fields = line.split()
    if fields[0].endswith("music"):
        # first sound (ms), peak (MiB), seconds of sound rendered, window shown (ms)
        musicruns[fields[0][:-len("music")]].append((float(fields[1]) * 1000, int(fields[2]) / 1024,
                                                     float(fields[3]), float(fields[4]) * 1000))
    else:
        runs[fields[0]].append((float(fields[1]) * 1000, int(fields[2]) / 1024))
start = {k: statistics.median(t for t, _ in v) for k, v in runs.items()}
memory = {k: statistics.median(m for _, m in v) for k, v in runs.items()}
# A run counts only when its tune was heard: a sample that is not silence.
heard = {k: [r for r in v if r[0] >= 0] for k, v in musicruns.items()}
musicmemory = {k: statistics.median(r[1] for r in v) if v else 0 for k, v in heard.items()}
rendered = {k: statistics.median(r[2] for r in v) if v else 0 for k, v in heard.items()}
# From the title window's showing to the tune's first sound, in the same run.
aftershown = [r[0] - r[3] for r in heard["game"] if r[3] >= 0]

rows = []
def met(ok):
    return "yes" if ok else "**no**"
def rulespair(what, ours, base, target):
    ratio = ms(ours) / ms(base)
    cpu = ms(ours, "cpu_time") / ms(base, "cpu_time")
    # Whole milliseconds, or tenths below 20 ms, where whole ones hide the ratio.
    f = ".1f" if ms(base) < 20 else ".0f"
    rows.append((what, f"{ms(ours):{f}} ms", f"{ms(base):{f}} ms", f"{ratio:.2f} ×",
                 f"{ms(ours, 'cpu_time'):{f}} / {ms(base, 'cpu_time'):{f}} ms = {cpu:.2f} ×", f"≤ {target} ×",
                 met(ratio <= target)))
def alone(what, name, target=None):
    ours = ms(name)
    rows.append((what, f"{ours:.2f} ms", "", "", f"{ms(name, 'cpu_time'):.2f} ms",
                 f"< {target} ms" if target else "", met(ours < target) if target else ""))
def startpair(what, values, unit, target, base="minimal"):
    if not values["game"] or not values.get(base):
        rows.append((what, "not heard", "", "", "", f"≤ {target} ×" if target else "", "**no**" if target else ""))
        return
    ratio = values["game"] / values[base]
    rows.append((what, f"{values['game']:.0f} {unit}", f"{values[base]:.0f} {unit}", f"{ratio:.2f} ×", "",
                 f"≤ {target} ×" if target else "", met(ratio <= target) if target else ""))
def besideplain(what, ours, base, target):
    rows.append((what, f"{ms(ours):.1f} ms", f"{ms(base):.2f} ms", f"{ms(ours) / ms(base):.0f} ×",
                 f"{ms(ours, 'cpu_time'):.1f} / {ms(base, 'cpu_time'):.2f} ms", f"< {target} ms",
                 met(ms(ours) < target)))

rulespair("Save a full world (baseline: the same bytes, plain buffered writes, flushed to the disk once as "
          "the save is)", "BM_Save", "BM_SaveBaseline", 1.2)
alone("The plain buffered writes alone, not flushed", "BM_SaveBaselineUnflushed")
alone("Removing the replaced save's files (after the save returns, on another thread)", "BM_SaveRemovesOld")
rulespair("Load a full world (baseline: the same bytes, plain buffered reads)", "BM_Load", "BM_LoadBaseline", 1.2)
besideplain("The load window's slot list, ten full slots, after the first time (baseline: the ten main files' first "
            "five lines, plain buffered reads)", "BM_SlotList", "BM_SlotListBaseline", 100)
alone("The slot list the first time: every slot checked whole", "BM_SlotListFirst")
alone("The slot list after a kill left part of a replaced game beside every slot", "BM_SlotListAfterKill", 100)
alone("Build a new world (character 0)", "BM_NewWorld")
alone("Turn end of a full world", "BM_TurnEnd", 2)
alone("Turn end of a full world, last turn of a month", "BM_TurnEndMonthEnd")
startpair("Start to the title window (baseline: the title's picture and menus with their Korean items, without the "
          "game)", start, "ms", 1.15, "title")
startpair("Peak memory at the title window, before music (the same baseline)", memory, "MB", 1.15, "title")
startpair("Start to the title window, beside an empty Qt window", start, "ms", None)
startpair("Peak memory at the title window, beside an empty Qt window", memory, "MB", None)
startpair("Peak memory with the title tune rendering (baseline: a minimal Qt window playing the same MIDI "
          "through FluidSynth with the same soundfont)", musicmemory, "MB", 1.15)
if aftershown:
    late = statistics.median(aftershown)
    rows.append(("Title tune's first sound after the title window shows", f"{late:.0f} ms", "", "", "",
                 "< 1000 ms", met(late < 1000)))
else:
    rows.append(("Title tune's first sound after the title window shows", "not heard", "", "", "", "< 1000 ms",
                 "**no**"))

files = rules["BM_Save"].get("files", 0)
size = rules["BM_Save"]["bytes_per_second"] * ms("BM_Save") / 1000
table = io.StringIO()
with contextlib.redirect_stdout(table):
    print(f"Measured {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC on {cpu}, {cores} cores; "
          f"load average {load_before} before, {load_after} after.")
    print()
    print("| Measure | The Brimwold | Baseline | Ratio | CPU time | Target | Met |")
    print("|---|---:|---:|---:|---:|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")
    print()
    print(f"Wall-clock medians of {reps} repetitions (rules, interleaved in random order) and of {starts} "
          f"starts of each program, started in turn under one Xvfb server; the targets apply to wall-clock "
          f"time. CPU time shows what a loaded machine hides. The full world's save is {int(files)} files, "
          f"{size / 1e6:.1f} MB. The music rows are medians of {len(heard['game'])} and "
          f"{len(heard['minimal'])} runs (of {music} each) of {musicseconds} s in which the tune was heard, "
          f"the sound going to FluidSynth's file driver; each rendered about {rendered['game']:.1f} and "
          f"{rendered['minimal']:.1f} s of sound.")
print(table.getvalue(), end="")

# The README shows the same table between its two markers.
begin, end = "<!-- bench results -->", "<!-- end of bench results -->"
text = open(readme, encoding="utf-8").read()
if begin in text and end in text:
    head, rest = text.split(begin, 1)
    tail = rest.split(end, 1)[1]
    open(readme, "w", encoding="utf-8").write(head + begin + "\n\n" + table.getvalue() + "\n" + end + tail)
EOF
