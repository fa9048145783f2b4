#!/bin/bash
# The hardening check: hardening_test.sh WORK RELEASE
# RELEASE is the folder deb_build.sh built in. blhc reads its build log and
# fails when a compile or link line lacks a flag of dpkg-buildflags; then
# hardening-check looks at every ELF program of the package: PIE, the stack
# protector, fortified C library calls, read-only relocations and immediate
# binding must all be there.
#
# One check is left out: control flow integrity (the IBT and SHSTK notes of
# -fcf-protection). A program only carries those notes when every object
# linked into it does, and Debian 12's C library start files (Scrt1.o,
# crti.o) carry none, so no program linked on Debian 12 can have them;
# Debian 12's dpkg-buildflags does not ask for them either.
set -u

work=$1
release=$2
source "$(dirname "$0")/checks.sh"
for tool in blhc hardening-check dpkg-deb dpkg-architecture; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed"
        exit 77
    }
done
deb=$(ls "$release"/out/brimwold_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || {
    fail "no package in $release/out"
    finish
}

# blhc reads a log of dpkg-buildpackage and begins after its first line of
# its own; this build is CMake's, run by deb_build.sh, so that line is
# written before its log here.
log="$work/build.log"
rm -rf -- "$work"
mkdir -p -- "$work"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
{
    echo "dpkg-buildpackage: info: host architecture $arch"
    cat "$release/build.log"
} >"$log"
check "the build log has compile lines" grep -q -- ' -c .*\.cpp$' "$log"
# --debian: Debian's compiler makes PIE by default, so no -fPIE is asked.
blhc --debian --all --arch="$arch" "$log" >"$work/blhc.txt" 2>&1
status=$?
cat "$work/blhc.txt"
check "blhc finds every hardening flag on every compile and link line (exit $status)" test "$status" = 0

root="$work/unpacked"
dpkg-deb -x "$deb" "$root" || {
    fail "dpkg-deb -x"
    finish
}
isprogram() { [ "$(head -c 4 -- "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }
programs=()
while IFS= read -r -d '' file; do
    isprogram "$file" && programs+=("$file")
done < <(find "$root" -type f -perm -u+x -print0 | sort -z)
for name in games/brimwold-sim games/brimwold-check libexec/brimwold/TheBrimwold \
    libexec/brimwold/Brimwold_Charecter_Editor; do
    check "/usr/$name is an ELF program of the package" isprogram "$root/usr/$name"
done
# hardening-check reports fortification as missing when a program calls the
# fortifiable functions (memcpy, read, ...) only where the compiler cannot
# or need not check the size, so no __*_chk function is linked. That answer
# is taken only when every other check passes and blhc saw
# -D_FORTIFY_SOURCE on every compile line.
blhcpassed=$status
for file in "${programs[@]}"; do
    name=${file#"$root"}
    report=$(hardening-check --nocfprotection --verbose "$file" 2>&1)
    printf '%s\n' "$report"
    hardening-check --nocfprotection --quiet "$file" >/dev/null 2>&1 && continue
    case $report in
    *"Fortify Source functions: no, only unprotected functions found!"*)
        if [ "$blhcpassed" = 0 ] && hardening-check --nocfprotection --nofortify --quiet "$file" >/dev/null 2>&1; then
            echo "$name: no fortifiable call the compiler could check; built with -D_FORTIFY_SOURCE (blhc)"
            continue
        fi
        ;;
    esac
    fail "hardening-check $name"
done
finish
