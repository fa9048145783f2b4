#!/bin/sh
# Builds the reader harnesses with clang into build-fuzz and runs each for a
# given number of seconds, one after the other.
#   scripts/fuzz.sh [SECONDS] [HARNESS...]     (default 600 s, every harness)
# New inputs go to build-fuzz/corpus/<harness>, findings (crash-*, leak-*,
# timeout-*, oom-*) to build-fuzz/findings/<harness>; the seeds under
# tests/fuzz/corpus/<harness> are read, never written.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIM_FUZZ_BUILD:-$top/build-fuzz}
seconds=${1:-600}
[ $# -gt 0 ] && shift
harnesses=${*:-"world story jobs records save play journal"}

# BRIM_FUZZ_NOBUILD=1 runs the harnesses as they are built.
if [ -z "${BRIM_FUZZ_NOBUILD:-}" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DBRIM_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    targets=
    for h in $harnesses; do targets="$targets fuzz_$h"; done
    nice -n 5 cmake --build "$build" -j2 --target $targets
fi

for h in $harnesses; do
    mkdir -p "$build/corpus/$h" "$build/findings/$h"
    echo "== fuzz_$h for $seconds s"
    # Fork mode goes on after a finding, so every harness runs its full
    # time; each finding is saved as findings/<harness>/crash-* (or
    # timeout-*, oom-*) and the whole log is findings/<harness>/run.log.
    # Inputs stay below 8 KiB; edits of a saved game and journals (whose
    # lines may hold 8 KiB) below 16 KiB. A load of a whole saved game and a
    # played game take seconds each: their time limit is longer.
    maxlen=8192
    limit=10
    case $h in save|journal) maxlen=16384 ;; esac
    case $h in save|play) limit=60 ;; esac
    ( cd "$build/findings/$h" &&
      nice -n 10 "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=$limit -rss_limit_mb=2048 \
          -max_len=$maxlen -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$build/findings/$h/" \
          "$build/corpus/$h" "$top/tests/fuzz/corpus/$h" ) 2>&1 | tee "$build/findings/$h/run.log" | grep -E "^(#[0-9]+: |INFO: (fuzzed|exiting)|Done|SUMMARY|.*Test unit written)" || true
done
