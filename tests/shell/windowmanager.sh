#!/bin/sh
# Runs a window test program inside a virtual X display with a window
# manager (openbox), where windows get frames and are placed as on a desktop:
#   windowmanager.sh PROGRAM [ARGUMENT...]
# Exits 77 (skipped) when Xvfb or openbox is missing; scripts/setup.sh test
# installs both.
for tool in xvfb-run Xvfb openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (scripts/setup.sh test installs it)"
        exit 77
    fi
done
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# The window manager says it is ready by touching a file once it runs.
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1600x1000x24" sh -c '
    ready=$1/ready
    shift
    openbox --sm-disable --startup "touch $ready" 2>/dev/null &
    wm=$!
    tries=0
    while [ ! -e "$ready" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$wm" 2>/dev/null; then
            echo "openbox did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb "$@"
    status=$?
    kill "$wm" 2>/dev/null
    exit "$status"
' windowmanager "$work" "$@"
