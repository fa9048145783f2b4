#!/usr/bin/env bash
# scripts/screenshots.sh [BUILD [OUT]]
# Plays the game from BUILD (default build/) under Xvfb with the openbox
# window manager and writes the pictures of the project page into OUT
# (default docs/screenshots/), each at 100 % (NAME.png) and at 200 %
# (NAME@2x.png, Qt's QT_SCALE_FACTOR=2 on a screen twice the size):
#   title     the title window
#   map       the map with the status and command windows, after the prologue
#   dialogue  the first dialogue of the story, at the end of the first turn
#   journal   the journal (Ctrl+J) after that turn
#   editor    the character editor with a randomised character
# It presses keys and clicks as a player does (xdotool), so it takes about a
# minute; run it by hand after a change that shows, and look at the pictures.
# SCREENSHOT_LANGUAGE=en plays the game and the editor in English (their
# --language option), for a look at the translated windows.
# Every run gets a home, a configuration folder and a copy of the data of its
# own, so neither the developer's settings nor build/data are touched.
set -euo pipefail

if [ "${1-}" = --inner ]; then
    inner=1
    shift
else
    inner=0
fi
build=$(cd "${1:-build}" && pwd)
out=${2:-docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

for tool in xvfb-run openbox xdotool import convert; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed (scripts/setup.sh test installs it)" >&2
        exit 77
    }
done

if [ "$inner" = 0 ]; then
    for scale in 1 2; do
        xvfb-run -a -s "-screen 0 $((1600 * scale))x$((1000 * scale))x24" \
            bash "$0" --inner "$build" "$out" "$scale"
    done
    ls -l "$out"
    exit 0
fi

scale=$3
suffix=""
[ "$scale" != 1 ] && suffix="@${scale}x"
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf -- "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale
# No sound device here: the music goes nowhere.
export BRIM_AUDIO_DRIVER=file BRIM_AUDIO_FILE=/dev/null
mkdir -p "$HOME" "$work/game"
cp -R "$build/data" "$work/game/data"

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

say() { echo "screenshots ($scale x): $*" >&2; }
# The id of the visible window whose title is exactly TITLE, waiting for it.
window() {
    local id
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
        [ -n "$id" ] && {
            echo "$id"
            return 0
        }
        sleep 0.2
    done
    say "no window named $1"
    return 1
}
press() {
    xdotool windowactivate --sync "$1" key --clearmodifiers "$2"
    sleep 0.8
}
# Clicks at a point given in hundredths of the window's width and height, so
# the same point is hit at every scale.
clickat() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool windowactivate --sync "$1" mousemove $((X + WIDTH * $2 / 100)) $((Y + HEIGHT * $3 / 100)) click 1
    sleep 0.8
}
# Closes every window but those named (story windows, messages, dialogues)
# with Enter, the way a player goes through them.
closeallbut() {
    local id name keep found
    for _ in $(seq 1 30); do
        found=""
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            name=$(xdotool getwindowname "$id")
            keep=0
            for wanted in "$@"; do [[ $name == $wanted ]] && keep=1; done
            [ "$keep" = 0 ] && found=$id && break
        done
        [ -z "$found" ] && return 0
        press "$found" Return
    done
    say "windows keep coming"
    return 1
}
# The screen with its black background cut away: the windows that are up.
shot() {
    sleep 0.5
    import -window root "$work/screen.png"
    convert "$work/screen.png" -trim +repage -strip "$out/$1$suffix.png"
    say "wrote $1$suffix.png"
}

# A window's caption in the language played: the interface catalog's
# translation of the Korean caption, or the caption itself.
caption() {
    local po=$build/data/po/interface/${SCREENSHOT_LANGUAGE-}.po translated=
    if [ -n "${SCREENSHOT_LANGUAGE-}" ] && [ -f "$po" ]; then
        translated=$(msgcat --no-wrap "$po" | grep -A1 -x "msgid \"$1\"" | sed -n 's/^msgstr "\(.*\)"$/\1/p' | head -1)
    fi
    echo "${translated:-$1}"
}
mapcaption=$(caption "로반햄 대륙 서남부")

cd "$work/game"
"$build/TheBrimwold" ${SCREENSHOT_LANGUAGE:+--language "$SCREENSHOT_LANGUAGE"} >"$work/game.log" 2>&1 &
pids+=($!)
title=$(window "The Brimwold [0-9.]*")
shot title

press "$title" ctrl+n
newgame=$(window "New Game")
# "확인" picks 알프레드, the first character; the question after it is a Yes.
clickat "$newgame" 49 86
press "$(window "The Brimwold")" Return
map=$(window "$mapcaption")
closeallbut "$mapcaption" "$(caption Inspector)" "$(caption Command)"
shot map

# The first turn end brings the royal charter and the first dialogue.
press "$map" ctrl+e
press "$(window "The Brimwold")" Return
for _ in $(seq 1 30); do
    if xdotool search --onlyvisible --name "^$(caption 대화)\$" >/dev/null 2>&1; then break; fi
    id=$(xdotool search --onlyvisible --name "^($(caption 시나리오)|The Brimwold)\$" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && press "$id" Return || sleep 0.3
done
window "$(caption 대화)" >/dev/null
shot dialogue
closeallbut "$mapcaption" "$(caption Inspector)" "$(caption Command)"

press "$map" ctrl+j
window "$(caption 기록)" >/dev/null
shot journal
kill "${pids[-1]}"

# The editor, with a character that "임의 설정" made.
"$build/Brimwold_Charecter_Editor" ${SCREENSHOT_LANGUAGE:+--language "$SCREENSHOT_LANGUAGE"} >"$work/editor.log" 2>&1 &
pids+=($!)
editor=$(window "$(caption "The Brimwold 캐릭터 생성기")")
clickat "$editor" 80 84
shot editor
