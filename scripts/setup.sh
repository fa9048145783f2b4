#!/usr/bin/env bash
# scripts/setup.sh play|test
# Installs the Debian packages that are missing, then configures and builds
# into build/, which also stages the data folder there.
#   play: what building and running the game needs; builds the game, the
#         editor, brimwold-sim and brimwold-check only (a build folder that
#         ./test.sh configured keeps its tests, which are not rebuilt here).
#   test: the play packages and what the tests, benchmarks, fuzzing and
#         package checks need; builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=${1-}
# Building and running the game: compiler, CMake, Qt with its Korean
# translation of the standard buttons, FluidSynth with its soundfont, and a
# font with Hangul.
play_packages=(g++ cmake make pkg-config qt6-base-dev libgl-dev qt6-translations-l10n
               libfluidsynth-dev timgm6mb-soundfont fonts-nanum)
# Only for the tests: GoogleTest, Google Benchmark, clang with its fuzzing
# runtime, the desktop and AppStream validators, a virtual display for the
# benchmarks and with a window manager (openbox) for the window placement
# tests, the Debian package tools, and Graphviz for the story map's picture.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
               desktop-file-utils appstream xvfb xauth openbox dpkg-dev lintian
               graphviz)
test_packages+=(vim libkf5syntaxhighlighting-tools) # the editors that check the script syntax files
test_packages+=(gettext) # msgfmt and msgmerge check and update the translation catalogs
# The release package's checks (hardening-check from devscripts, blhc on the
# build log, faketime for the second build's clock, diffoscope where two
# builds differ) and the screenshot script
# (xdotool presses the keys, ImageMagick takes the pictures). They go in
# without what they only recommend: diffoscope alone recommends hundreds of
# packages (R, ffmpeg, ...) that no check here uses.
bare_test_packages=(devscripts blhc faketime diffoscope-minimal xdotool imagemagick)
# The screen reader test: a session bus, the accessibility bus, Python's
# client of it, and xwininfo for a window's size on the screen.
test_packages+=(dbus-daemon at-spi2-core python3-pyatspi x11-utils)

# The player's set-up leaves out what the packages only recommend (desktop
# themes, icon sets, documentation tools): a desktop has what it needs, and
# the game needs none of it.
bare_packages=()
case $purpose in
play) packages=("${play_packages[@]}") aptflags=(--no-install-recommends) ;;
test)
    packages=("${play_packages[@]}" "${test_packages[@]}") aptflags=()
    bare_packages=("${bare_test_packages[@]}")
    ;;
*)
    echo "usage: scripts/setup.sh play|test" >&2
    exit 2
    ;;
esac

# The packages of a list that are not installed yet.
missingof() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}
mapfile -t missing < <(missingof "${packages[@]}")
mapfile -t bare_missing < <(missingof "${bare_packages[@]}")
if [ $((${#missing[@]} + ${#bare_missing[@]})) -gt 0 ]; then
    echo "Installing: ${missing[*]} ${bare_missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq
    if [ ${#missing[@]} -gt 0 ]; then
        $sudo_cmd apt-get install -y -qq "${aptflags[@]}" "${missing[@]}"
    fi
    if [ ${#bare_missing[@]} -gt 0 ]; then
        $sudo_cmd apt-get install -y -qq --no-install-recommends "${bare_missing[@]}"
    fi
fi

if [ "$purpose" = play ]; then
    # A folder configured before (by either command) is built as it is, so
    # a second start only checks that nothing changed.
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_TESTS=OFF > /dev/null
    fi
    cmake --build build -j"$(nproc)" --target programs
else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_TESTS=ON > /dev/null
    cmake --build build -j"$(nproc)"
fi
