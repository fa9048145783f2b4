#!/bin/sh
# Starts the game in a virtual display on a session bus of its own with the
# accessibility bus, and walks its windows as a screen reader sees them:
#   readertree.sh GAME BUILD-FOLDER [PERCENT]
# With PERCENT, the player's settings file (below $XDG_CONFIG_HOME, the
# test's own) keeps that screen scale first, and the walk checks that the
# title window came up at that scale.
# Exits 77 (skipped) when a tool is missing; scripts/setup.sh test installs
# them all.
game=$1
build=$2
percent=${3-}
if [ -n "$percent" ]; then
    if [ -z "${XDG_CONFIG_HOME-}" ]; then
        echo "XDG_CONFIG_HOME is not set: the test has no settings folder of its own" >&2
        exit 1
    fi
    mkdir -p "$XDG_CONFIG_HOME/Brimwold" || exit 1
    printf '[display]\nscale=%s\n' "$percent" >"$XDG_CONFIG_HOME/Brimwold/TheBrimwold.ini" || exit 1
    export READER_SCALE="$percent"
fi
for tool in xvfb-run Xvfb xwininfo dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (scripts/setup.sh test installs it)"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: python3-pyatspi is not installed (scripts/setup.sh test installs it)"
    exit 77
fi
walker=$(dirname "$0")/readertree.py
# shellcheck disable=SC2016
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
    game=$1 build=$2 walker=$3
    # Qt speaks to the accessibility bus only when asked to.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    bus=$!
    # The game asks for the accessibility bus once, at its start: it starts
    # only once the bus is there.
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 300 ]; then
            echo "the accessibility bus did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    cd "$build" && "$game" &
    running=$!
    /usr/bin/python3 "$walker"
    status=$?
    kill "$running" "$bus" 2>/dev/null
    exit "$status"
' readertree "$game" "$build" "$walker"
