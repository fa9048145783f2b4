#!/bin/bash
# The release build of the Debian package, as a distribution builds it:
#   [BRIM_BUILD_CLOCK=+400d] deb_build.sh SOURCE WORK JOBS [UMASK]
# Copies the source files of SOURCE (those git tracks, and new ones it does
# not ignore) to WORK/src, builds there in obj-TRIPLET below the copy with the
# compiler and linker flags of dpkg-buildflags (every hardening feature on),
# and makes the package with CPack into WORK/out. The build's output goes to
# WORK/build.log, which blhc reads.
#
# Two runs in different folders, at different times and with different
# umasks make the same package: SOURCE_DATE_EPOCH is the date of the latest
# changelog entry, the compiler maps the copy's folder to "." (the build
# folder sits inside it, so generated sources are mapped too), and
# deb_games.cmake gives every packaged file that date and a fixed mode.
set -u

source=$1
work=$2
jobs=$3
[ $# -ge 4 ] && umask "$4"

for tool in git cmake cpack dpkg-buildflags dpkg-parsechangelog dpkg-architecture dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed"
        exit 77
    }
done
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || {
    echo "$source is not a git checkout: the package is built from its files"
    exit 77
}

rm -rf -- "$work"
mkdir -p -- "$work/src" "$work/out"
work=$(cd -- "$work" && pwd)
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd -- "$source" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' -) |
    tar -C "$source" --null -T - -cf - | tar -C "$work/src" -xf - || {
    echo "copying the source failed" >&2
    exit 1
}

cd -- "$work/src" || exit 1
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/debian/changelog -STimestamp) || exit 1
export SOURCE_DATE_EPOCH
# dpkg-buildflags maps the folder it runs in, so it runs in the copy.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake reads CXXFLAGS and LDFLAGS but not CPPFLAGS (_FORTIFY_SOURCE).
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
obj=obj-$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# BRIM_BUILD_CLOCK (faketime's offset, "+400d" say) runs the build with its
# clock that far off, to show that no date of the build reaches the package.
clock=()
if [ -n "${BRIM_BUILD_CLOCK-}" ]; then
    if command -v faketime >/dev/null; then
        clock=(faketime -f "$BRIM_BUILD_CLOCK")
    else
        echo "faketime is not installed: building with the real clock"
    fi
fi
# CMAKE_BUILD_TYPE None: the flags above and nothing of CMake's own.
"${clock[@]}" bash -c '
    echo "build clock: $(date -u)" &&
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=None -DBRIM_TESTS=OFF -DCMAKE_VERBOSE_MAKEFILE=ON &&
        cmake --build "$1" -j"$2" &&
        cpack --config "$1/CPackConfig.cmake" -B "$3"' - "$obj" "$jobs" "$work/out" >"$work/build.log" 2>&1
status=$?
if [ "$status" != 0 ]; then
    tail -50 "$work/build.log" >&2
    echo "the package build failed (exit $status); see $work/build.log" >&2
    exit 1
fi
# CPack writes the three members of the .deb with the mode the builder's
# umask gives them; written again by ar in its deterministic mode they are
# 0644 and owned by root, as dpkg-deb writes them, and dated 0.
deb=$(ls "$work"/out/*.deb) || exit 1
members=$work/members
mkdir -p -- "$members" &&
    (cd -- "$members" && ar x "$deb" && ar rcD new.deb debian-binary control.tar.* data.tar.* &&
        mv -f new.deb "$deb") || {
    echo "rewriting the members of $deb failed" >&2
    exit 1
}
rm -rf -- "$members"
echo "$deb"
