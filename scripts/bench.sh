#!/usr/bin/env bash
# Runs the benchmarks and prints a Markdown table of the results, each beside
# its baseline and target; the table also goes to bench/results.md.
#
#   scripts/bench.sh [BUILD_DIR]        (default: build)
#
# BENCH_STARTS sets how many times each program is started (default 15);
# BENCH_REPS how many repetitions of each rules benchmark (default 5);
# BENCH_BUILD=0 skips building the three programs first.
# The medians are reported. Needs xvfb-run and python3.
set -euo pipefail

# --starts FILE: started again under xvfb-run; starts the game to its title
# and the minimal window program in turn, one line per start:
# "game|minimal SECONDS KILOBYTES".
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
    once minimal ./bench/minimal_qt_window >/dev/null
    for ((i = 0; i < BENCH_STARTS_N; i++)); do
        once game ./TheBrimwold --quit-at-title
        once minimal ./bench/minimal_qt_window
    done >"$results"
    rm -f "$memfile"
    exit 0
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
starts=${BENCH_STARTS:-15}
reps=${BENCH_REPS:-5}
out="$root/bench/results.md"

if [[ "${BENCH_BUILD:-1}" != 0 ]]; then
    nice -n 5 cmake --build "$build" -j2 --target brimwold_bench minimal_qt_window TheBrimwold >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

"$build/bench/brimwold_bench" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.5 --benchmark_out="$work/rules.json" --benchmark_out_format=json >&2

BENCH_STARTS_N=$starts xvfb-run -a "$root/scripts/bench.sh" --starts "$build" "$work/starts.txt"

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
cores=$(nproc)

python3 - "$work/rules.json" "$work/starts.txt" "$cpu" "$cores" "$load_before" "$load_after" "$starts" "$reps" \
    <<'EOF' | tee "$out"
import json, statistics, sys, datetime

rules_file, starts_file, cpu, cores, load_before, load_after, starts, reps = sys.argv[1:]
rules = {}
for b in json.load(open(rules_file))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        rules[b["run_name"].split("/")[0]] = b

def ms(name, field="real_time"):
    b = rules[name]
    factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b[field] * factor

runs = {"game": [], "minimal": []}
for line in open(starts_file):
    name, seconds, kb = line.split()
    runs[name].append((float(seconds) * 1000, int(kb) / 1024))
start = {k: statistics.median(t for t, _ in v) for k, v in runs.items()}
memory = {k: statistics.median(m for _, m in v) for k, v in runs.items()}

rows = []
def met(ok):
    return "yes" if ok else "**no**"
def rulespair(what, ours, base, target):
    ratio = ms(ours) / ms(base)
    cpu = ms(ours, "cpu_time") / ms(base, "cpu_time")
    rows.append((what, f"{ms(ours):.0f} ms", f"{ms(base):.0f} ms", f"{ratio:.2f} ×",
                 f"{ms(ours, 'cpu_time'):.0f} / {ms(base, 'cpu_time'):.0f} ms = {cpu:.2f} ×", f"≤ {target} ×",
                 met(ratio <= target)))
def alone(what, name, target=None):
    ours = ms(name)
    rows.append((what, f"{ours:.2f} ms", "", "", f"{ms(name, 'cpu_time'):.2f} ms",
                 f"< {target} ms" if target else "", met(ours < target) if target else ""))
def startpair(what, values, unit, target):
    ratio = values["game"] / values["minimal"]
    rows.append((what, f"{values['game']:.0f} {unit}", f"{values['minimal']:.0f} {unit}", f"{ratio:.2f} ×", "",
                 f"≤ {target} ×", met(ratio <= target)))

rulespair("Save a full world (baseline: the same bytes, plain buffered writes)", "BM_Save", "BM_SaveBaseline", 1.5)
alone("Of which: removing the replaced save's files", "BM_SaveRemovesOld")
rulespair("Load a full world (baseline: the same bytes, plain buffered reads)", "BM_Load", "BM_LoadBaseline", 2)
alone("Build a new world (character 0)", "BM_NewWorld")
alone("Turn end of a full world", "BM_TurnEnd", 5)
alone("Turn end of a full world, last turn of a month", "BM_TurnEndMonthEnd")
startpair("Start to the title window (baseline: a minimal Qt window)", start, "ms", 1.3)
startpair("Peak memory at the title window (baseline: a minimal Qt window)", memory, "MB", 1.5)

files = rules["BM_Save"].get("files", 0)
size = rules["BM_Save"]["bytes_per_second"] * ms("BM_Save") / 1000
print(f"Measured {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC on {cpu}, {cores} cores; "
      f"load average {load_before} before, {load_after} after.")
print()
print("| Measure | The Brimwold | Baseline | Ratio | CPU time | Target | Met |")
print("|---|---:|---:|---:|---:|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
print()
print(f"Wall-clock medians of {reps} repetitions (rules) and of {starts} starts of each program, started "
      f"in turn under one Xvfb server; the targets apply to wall-clock time. CPU time shows what a loaded "
      f"machine hides. The full world's save is {int(files)} files, {size / 1e6:.1f} MB.")
EOF
