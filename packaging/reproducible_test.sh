#!/bin/bash
# The reproducibility check: reproducible_test.sh WORK FIRST SECOND
# FIRST and SECOND are two folders that deb_build.sh built the same source
# in (at other paths, times, umasks and time zones): their packages must be
# the same bytes. When they are not, diffoscope says where they differ.
set -u

work=$1
first=$2
second=$3
source "$(dirname "$0")/checks.sh"
rm -rf -- "$work"
mkdir -p -- "$work"
a=$(ls "$first"/out/brimwold_*.deb 2>/dev/null | head -1)
b=$(ls "$second"/out/brimwold_*.deb 2>/dev/null | head -1)
check "the first build made a package" test -f "$a"
check "the second build made a package" test -f "$b"
[ -f "$a" ] && [ -f "$b" ] || finish
check "both packages have one name (${a##*/})" test "${a##*/}" = "${b##*/}"
if cmp -s -- "$a" "$b"; then
    echo "identical: $(sha256sum -- "$a" | cut -d' ' -f1)  ${a##*/}"
else
    fail "the two builds made different packages"
    if command -v diffoscope >/dev/null; then
        diffoscope --text "$work/diffoscope.txt" --max-report-size 2000000 -- "$a" "$b" >/dev/null 2>&1
        head -200 "$work/diffoscope.txt"
        echo "(all of it: $work/diffoscope.txt)"
    fi
fi
finish
