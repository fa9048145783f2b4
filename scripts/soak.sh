#!/bin/sh
# The long self-playing soak: brimwold-sim --autoplay on the shipped world for
# YEARS game years with each of SEEDS seeds (random play and the two playable
# characters in turn), each run on a fresh copy of the data folder.
# Prints per seed the turns played, games started, ERROR and REFUSED counts
# and the peak memory at year 1, half-way and at the last year, then a
# summary. Exits 1 when a run failed, printed an ERROR or refused an action,
# or when its peak memory grew by more than a tenth over the second half.
# (Year 1 is not the yardstick: a year without a load never holds the two
# worlds a load needs at once, so its peak is lower by that much.)
#
#   scripts/soak.sh [BUILD_DIR] [YEARS] [SEEDS]    (defaults: build 20 10)
#
# The logs stay in BUILD_DIR/soak/seedN.log.
set -eu

build=${1:-build}
years=${2:-20}
seeds=${3:-10}
sim=$build/brimwold-sim
logs=$build/soak
[ -x "$sim" ] || { echo "soak: no $sim; build the brimwold-sim target first" >&2; exit 2; }
[ -d "$build/data" ] || { echo "soak: no staged data folder $build/data" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$logs"
turns=$((years * 240))
failed=0
worst=0

# The number after KEY= in the last line that holds PATTERN.
field() { grep -E "$2" "$3" | tail -n 1 | sed -n "s/.*$1=\([0-9]*\).*/\1/p"; }

seed=1
while [ "$seed" -le "$seeds" ]; do
    case $((seed % 3)) in
        1) who="--random" ;;
        2) who="--chr 0" ;;
        *) who="--chr 1" ;;
    esac
    rm -rf "$work/data"
    cp -r "$build/data" "$work/data"
    log=$logs/seed$seed.log
    status=0
    # shellcheck disable=SC2086
    "$sim" $who --autoplay --turns "$turns" --seed "$seed" --data "$work/data" >"$log" 2>&1 || status=$?
    errors=$(grep -cE '^[0-9-]+ ERROR ' "$log" || true)
    refused=$(grep -cE '^[0-9-]+ REFUSED ' "$log" || true)
    played=$(field turns ' AUTOPLAY ' "$log")
    games=$(field games ' AUTOPLAY ' "$log")
    peak1=$(field peak_kb ' MEMORY year=1 ' "$log")
    peakhalf=$(field peak_kb " MEMORY year=$(( (years + 1) / 2 )) " "$log")
    peakn=$(field peak_kb " MEMORY year=$years " "$log")
    rss1=$(field rss_kb ' MEMORY year=1 ' "$log")
    rssn=$(field rss_kb " MEMORY year=$years " "$log")
    growth=0
    if [ -n "$peakhalf" ] && [ -n "$peakn" ]; then
        growth=$(( (peakn - peakhalf) * 100 / peakhalf ))
    fi
    [ "$growth" -gt "$worst" ] && worst=$growth
    verdict=ok
    if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ] || [ "$refused" -ne 0 ] || [ "${played:-0}" -lt "$turns" ] ||
        [ "$growth" -gt 10 ]; then
        verdict=FAILED
        failed=$((failed + 1))
    fi
    echo "seed=$seed who=\"$who\" status=$status turns=${played:-?} games=${games:-?} errors=$errors" \
        "refused=$refused peak_kb_year1=${peak1:-?} peak_kb_year$(( (years + 1) / 2 ))=${peakhalf:-?}" \
        "peak_kb_year$years=${peakn:-?}" \
        "rss_kb_year1=${rss1:-?} rss_kb_year$years=${rssn:-?} $verdict"
    seed=$((seed + 1))
done

echo "soak: $seeds seeds x $years years: $failed failed," \
    "peak memory grew at most $worst% from year $(( (years + 1) / 2 )) to year $years"
[ "$failed" -eq 0 ]
