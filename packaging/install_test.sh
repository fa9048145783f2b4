#!/bin/bash
# The install check, in three steps that CTest runs as separate tests:
#   install_test.sh install WORK CMAKE BUILD [CONFIG]  install BUILD into WORK
#   install_test.sh launcher WORK                      start the installed game
#   install_test.sh metadata WORK                      validate desktop and AppStream files
# The prefix and the home folder have blanks in their names on purpose.
set -u

step=$1
work=$2
prefix="$work/pre fix"
shared="$prefix/share/brimwold"
home="$work/home dir"
# The player's settings of every start below live in that home, never the
# developer's.
export XDG_CONFIG_HOME="$home/.config"
here=$(dirname "$0")
source "$here/checks.sh"

install_step() {
    local cmake=$1 build=$2 config=${3-}
    rm -rf -- "$work"
    mkdir -p -- "$work"
    local args=(--install "$build" --prefix "$prefix")
    [ -n "$config" ] && args+=(--config "$config")
    # cmake --install rewrites the build's list of installed files; keep the
    # list of a real install, which uninstalling relies on.
    local manifest="$build/install_manifest.txt" kept="$work/install_manifest.txt"
    [ -f "$manifest" ] && cp -p -- "$manifest" "$kept"
    "$cmake" "${args[@]}" >"$work/install.log" 2>&1
    local status=$?
    if [ -f "$kept" ]; then mv -f -- "$kept" "$manifest"; else rm -f -- "$manifest"; fi
    if [ "$status" != 0 ]; then
        cat "$work/install.log" >&2
        fail "cmake --install"
        finish
    fi
    local name
    for name in bin/brimwold bin/brimwold-editor bin/brimwold-sim \
        libexec/brimwold/TheBrimwold libexec/brimwold/Brimwold_Charecter_Editor; do
        check "$name is an installed program" test -x "$prefix/$name"
    done
    if [ -x "$build/brimwold-check" ]; then
        check "bin/brimwold-check is an installed program" test -x "$prefix/bin/brimwold-check"
    fi
    for name in data/city.txt data/title.jpg data/title@2x.jpg data/title@3x.jpg data/map.jpg data/map@2x.jpg \
        data/map@3x.jpg data/map.en.jpg data/map.en@2x.jpg data/map.en@3x.jpg "data/endless_rain[1].mid" data.stamp; do
        check "share/brimwold/$name is installed" test -s "$shared/$name"
    done
    # The script language's syntax files, where KDE's highlighter and Vim look.
    for name in org.kde.syntax-highlighting/syntax/brimwold.xml org.kde.syntax-highlighting/syntax/brimwold-event.xml \
        vim/vimfiles/syntax/brimwold.vim vim/vimfiles/ftdetect/brimwold.vim; do
        check "share/$name is installed" test -s "$prefix/share/$name"
    done
    check "ten empty save slots" test "$(find "$shared/data/save" -mindepth 1 | wc -l)" = 10
    check "save slot 10 is installed" test -d "$shared/data/save/save10"
    while IFS= read -r -d '' name; do
        check "installed $name is the staged file" cmp -s -- "$shared/data/$name" "$build/data/$name"
    done < <(cd "$shared/data" && find . -type f -print0)
    finish
}

# Starts the installed game through its launcher; prints its output on failure.
launch() {
    local out
    out=$(timeout 60 "$@" "$prefix/bin/brimwold" --quit-at-title 2>&1)
    local status=$?
    [ "$status" = 0 ] || printf 'launcher exited with %s:\n%s\n' "$status" "$out" >&2
    lastout=$out
    return "$status"
}
game() { launch env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$@"; }

samefile() { cmp -s -- "$1" "$2"; }
ispng() { [ "$(head -c 8 -- "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }
hasno() { [ ! -e "$1" ]; }
bumpstamp() { echo "$1" >"$shared/data.stamp"; }

launcher_step() {
    rm -rf -- "$home"
    mkdir -p -- "$home"
    local user="$home/.local/share/brimwold"
    local copy="$user/data"

    # First start: the installed data is copied, with a file that a later
    # version no longer ships.
    echo "old rules" >"$shared/data/retired file.txt"
    check "first start exits 0" game
    check "first start copies the data" diff -r "$shared/data" "$copy"
    check "first start records the stamp" samefile "$shared/data.stamp" "$user/data.stamp"
    check "second start with the same data exits 0" game

    # The player saves, makes characters and edits a shipped file; the next
    # installed version drops one file and adds one the player also made.
    mkdir -p "$copy/save/save3" "$copy/my chars"
    echo "slot three" >"$copy/save/save3/mainsave.sav"
    echo "slot three, aside" >"$copy/save/save3.old.keep"
    echo "hero" >"$copy/hero one.chr"
    echo "sidekick" >"$copy/my chars/side kick.chr"
    echo "mine" >"$copy/chr/mine.adv"
    echo "players version" >"$copy/added.txt"
    echo "edited" >>"$copy/city.txt"
    rm "$shared/data/retired file.txt"
    echo "shipped version" >"$shared/data/added.txt"
    bumpstamp "version two"
    check "start after an update exits 0" game
    check "the save survives the update" grep -qx "slot three" "$copy/save/save3/mainsave.sav"
    check "other files in the save folder survive" grep -qx "slot three, aside" "$copy/save/save3.old.keep"
    check "the player's character survives" grep -qx "hero" "$copy/hero one.chr"
    check "the player's folder survives" grep -qx "sidekick" "$copy/my chars/side kick.chr"
    check "the player's file beside shipped ones survives" grep -qx "mine" "$copy/chr/mine.adv"
    check "a shipped file is refreshed" samefile "$shared/data/city.txt" "$copy/city.txt"
    check "a file no longer shipped is gone" hasno "$copy/retired file.txt"
    check "a new shipped file wins" samefile "$shared/data/added.txt" "$copy/added.txt"
    check "the player's file of that name is kept aside" grep -qx "players version" "$copy/added.txt.mine"
    check "the empty save slots are there" test -d "$copy/save/save10"
    check "the new stamp is recorded" samefile "$shared/data.stamp" "$user/data.stamp"
    check "no work folders are left" hasno "$user/.data.new"
    check "no old copy is left" hasno "$user/.data.old"

    # A copy that fails half way (a full disk, say) must leave the player's
    # data as it was; the game then starts with it and the next start retries.
    local fakebin="$work/fake bin"
    mkdir -p "$fakebin"
    printf '#!/bin/bash\n%q "$@"\nexit 1\n' "$(command -v cp)" >"$fakebin/cp"
    chmod +x "$fakebin/cp"
    echo "edited again" >>"$copy/city.txt"
    bumpstamp "version three"
    check "a failed refresh still starts the game" game PATH="$fakebin:$PATH"
    case $lastout in
    *"could not be copied"*) ;;
    *) fail "a failed refresh is reported" ;;
    esac
    check "the save survives a failed refresh" grep -qx "slot three" "$copy/save/save3/mainsave.sav"
    check "the data stays as it was" grep -qx "edited again" "$copy/city.txt"
    check "the player's character survives a failed refresh" grep -qx "hero" "$copy/hero one.chr"
    check "a failed refresh leaves no work folder" hasno "$user/.data.new"
    check "a failed refresh keeps the old stamp" grep -qx "version two" "$user/data.stamp"
    check "the next start refreshes" game
    check "the retried refresh records the stamp" grep -qx "version three" "$user/data.stamp"
    check "the save survives the retry" grep -qx "slot three" "$copy/save/save3/mainsave.sav"

    # A swap cut short after the old copy was moved aside and before the new
    # one was moved in: the next start puts the player's copy back first.
    mv "$copy" "$user/.data.old"
    bumpstamp "version four"
    check "start after an interrupted swap exits 0" game
    check "the save survives an interrupted swap" grep -qx "slot three" "$copy/save/save3/mainsave.sav"
    check "the character survives an interrupted swap" grep -qx "hero" "$copy/hero one.chr"
    check "no old copy is left after recovery" hasno "$user/.data.old"

    # A game that is running (it holds a shared lock on the folder) keeps
    # its data: another start uses the data as it is and the update waits.
    bumpstamp "version five"
    check "start beside a running game exits 0" \
        launch flock -s "$user/.lock" env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen
    case $lastout in
    *"another copy of the game is running"*) ;;
    *) fail "a postponed update is reported" ;;
    esac
    check "the update waits while a game runs" grep -qx "version four" "$user/data.stamp"
    check "the update follows at a start with no game running" game
    check "the postponed update records the stamp" grep -qx "version five" "$user/data.stamp"

    # The launcher runs the program in the folder that holds the copy and
    # passes the arguments on untouched: seen through a stand-in program
    # beside the installed launcher and data.
    local stub="$work/stub prefix"
    rm -rf -- "$stub"
    mkdir -p "$stub/bin" "$stub/libexec/brimwold" "$stub/share"
    cp "$prefix/bin/brimwold" "$stub/bin/"
    ln -s "$shared" "$stub/share/brimwold"
    printf '#!/bin/bash\nprintf "%%s\\n" "$PWD" "$@"\n' >"$stub/libexec/brimwold/TheBrimwold"
    chmod +x "$stub/libexec/brimwold/TheBrimwold"
    local seen
    seen=$(env -u XDG_DATA_HOME HOME="$home" "$stub/bin/brimwold" "two words" "" '$HOME' 2>&1)
    check "the program runs in the copy's folder with its arguments" \
        test "$seen" = "$(printf '%s\n' "$user" "two words" "" '$HOME')"

    # Where the copy goes: XDG_DATA_HOME when it is an absolute path, else
    # ~/.local/share.
    local xdg="$work/xdg data"
    rm -rf -- "$xdg" "$work/relative"
    check "start with XDG_DATA_HOME exits 0" \
        launch env HOME="$home" XDG_DATA_HOME="$xdg" QT_QPA_PLATFORM=offscreen
    check "the copy goes below XDG_DATA_HOME" test -f "$xdg/brimwold/data/city.txt"
    check "start with a relative XDG_DATA_HOME exits 0" \
        launch env -C "$work" HOME="$home" XDG_DATA_HOME="relative" QT_QPA_PLATFORM=offscreen
    check "a relative XDG_DATA_HOME is not used" hasno "$work/relative"
    check "without HOME or XDG_DATA_HOME the launcher refuses" \
        bash -c '! env -u HOME -u XDG_DATA_HOME "$1" --quit-at-title 2>/dev/null' - "$prefix/bin/brimwold"
    finish
}

metadata_step() {
    local tool
    for tool in desktop-file-validate appstreamcli; do
        command -v "$tool" >/dev/null || {
            echo "$tool is not installed"
            exit 77
        }
    done
    local file
    for file in "$prefix"/share/applications/*.desktop; do
        check "desktop-file-validate $file" desktop-file-validate "$file"
    done
    # Pedantic too: the one hint that stays is that the component names have
    # capitals, which renaming would change for every desktop that knows
    # them (menu entries, icons, store pages).
    local hints
    for file in "$prefix"/share/metainfo/*.metainfo.xml; do
        check "appstreamcli validate $file" appstreamcli validate --no-net "$file"
        hints=$(appstreamcli validate --pedantic --no-net "$file" 2>&1 | grep -E '^[EWIP]: ' |
            grep -v ': cid-contains-uppercase-letter')
        check "appstreamcli validate --pedantic finds nothing else in $file: $hints" test -z "$hints"
    done
    # Every screenshot the metadata names is a picture in docs/screenshots,
    # at 200 % with its 100 % twin, and the README shows both.
    local shots="$here/../docs/screenshots" readme="$here/../README.md" url name
    while IFS= read -r url; do
        name=${url##*/}
        check "the screenshot $name is in docs/screenshots" ispng "$shots/$name"
        check "the screenshot ${name/@2x/} is in docs/screenshots" ispng "$shots/${name/@2x/}"
        check "the README shows $name" grep -qF "docs/screenshots/$name" "$readme"
        check "the README shows ${name/@2x/}" grep -qF "docs/screenshots/${name/@2x/}" "$readme"
    done < <(sed -n 's|.*<image type="source"[^>]*>\([^<]*@2x\.png\)</image>.*|\1|p' "$prefix"/share/metainfo/*.metainfo.xml)
    check "the metadata names screenshots" \
        grep -q '<screenshot type="default">' "$prefix/share/metainfo/io.github.brimwold.TheBrimwold.metainfo.xml"
    check "appstreamcli validate-tree" appstreamcli validate-tree --no-net "$prefix"
    check "two desktop entries" test "$(ls "$prefix"/share/applications/*.desktop | wc -l)" = 2
    check "two metainfo files" test "$(ls "$prefix"/share/metainfo/*.metainfo.xml | wc -l)" = 2
    finish
}

shift 2
case $step in
install) install_step "$@" ;;
launcher) launcher_step ;;
metadata) metadata_step ;;
*)
    echo "unknown step $step" >&2
    exit 2
    ;;
esac
