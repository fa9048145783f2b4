#!/bin/bash
# The package tested as installed: installed_test.sh WORK RELEASE VERSION
# Installs the package that deb_build.sh made in RELEASE with dpkg into an
# empty root folder, as a player installs it, starts the installed game
# through its launcher under Xvfb to its title window, plays a short game
# with the installed brimwold-sim against the installed data and one that
# saves into the player's copy, removes the package and checks that the
# player's saves and settings stay and nothing of the package does.
#
# The root is made by dpkg --root, not by a Debian bootstrap (mmdebstrap,
# debootstrap): a bootstrap of a system that runs the game needs some two
# hundred packages (Qt, FluidSynth, the fonts) from a Debian mirror on every
# run, and none is reachable offline. The root's dpkg database starts as a
# copy of this machine's, so dpkg checks the package's dependencies against
# what is installed here (the same libraries the installed programs then
# run with), and no other package's triggers or scripts run in the root.
set -u

work=$1
release=$2
version=$3
source "$(dirname "$0")/checks.sh"
for tool in dpkg xvfb-run; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed"
        exit 77
    }
done
if [ "$(id -u)" != 0 ]; then
    echo "dpkg installs into a root folder as root only"
    exit 77
fi
deb=$(ls "$release"/out/brimwold_"$version"_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || {
    fail "no package brimwold_${version}_ARCH.deb in $release/out"
    finish
}

rm -rf -- "$work"
root="$work/root"
db="$root/var/lib/dpkg"
mkdir -p -- "$db/info" "$db/updates" "$db/triggers" "$root/tmp"
cp /var/lib/dpkg/status "$db/status"
cp /var/lib/dpkg/info/*.list "$db/info/"
touch "$db/available"
instdpkg() { dpkg --root="$root" --log="$work/dpkg.log" "$@"; }
# Everything in the root outside dpkg's database and the player's home.
contents() {
    (cd -- "$root" && find . -path ./var/lib/dpkg -prune -o -path ./home -prune -o -print | sort)
}
before=$(contents)

# The player, with a settings file of a game played before.
home="$root/home/player"
config="$home/.config"
mkdir -p -- "$config/Brimwold"
printf '[sound]\nmusic=false\n' >"$config/Brimwold/TheBrimwold.ini"
cp -p -- "$config/Brimwold/TheBrimwold.ini" "$work/settings.before"
player() { env -u XDG_DATA_HOME HOME="$home" XDG_CONFIG_HOME="$config" "$@"; }

# A dependency that is not there stops dpkg, as it stops a player.
empty="$work/empty root"
mkdir -p -- "$empty/var/lib/dpkg/info" "$empty/var/lib/dpkg/updates"
touch "$empty/var/lib/dpkg/status" "$empty/var/lib/dpkg/available"
dpkg --root="$empty" --log="$work/dpkg.log" -i "$deb" >"$work/empty.log" 2>&1
check "dpkg refuses the package where its dependencies are missing" \
    grep -q "dependency problems" "$work/empty.log"

instdpkg -i "$deb" >"$work/install.log" 2>&1
status=$?
cat "$work/install.log"
check "dpkg -i installs the package (exit $status)" test "$status" = 0
check "dpkg lists brimwold $version as installed" \
    test "$(dpkg-query --admindir="$db" -W -f='${Status} ${Version}' brimwold 2>/dev/null)" = "install ok installed $version"

# The game, started through the installed launcher on an X display.
out=$(player timeout 90 xvfb-run -a -s '-screen 0 1280x800x24' \
    env QT_QPA_PLATFORM=xcb BRIM_AUDIO_DRIVER=file BRIM_AUDIO_FILE=/dev/null \
    "$root/usr/games/brimwold" --quit-at-title 2>&1)
status=$?
check "the installed game starts under Xvfb to its title and quits (exit $status: $out)" test "$status" = 0
copy="$home/.local/share/brimwold/data"
check "the launcher copied the installed data for the player" diff -r "$root/usr/share/brimwold/data" "$copy"

# A short headless game against the installed data (read only), then one
# that saves into the player's copy.
sim="$root/usr/games/brimwold-sim"
out=$(player timeout 120 "$sim" --chr 0 --data "$root/usr/share/brimwold/data" --seed 7 --turns 4 2>&1)
status=$?
check "installed brimwold-sim plays four turns on the installed data (exit $status)" test "$status" = 0
case $out in
*"STATE date"*) ;;
*)
    printf '%s\n' "$out" | tail -20
    fail "the headless game prints its final state"
    ;;
esac
check "the game went past its first turn" bash -c 'printf "%s\n" "$1" | grep -q "^200-4-1-[2-9] "' - "$out"
printf 'end\nsave 3\n' >"$work/save.play"
out=$(player timeout 120 "$sim" --chr 1 --data "$copy" --seed 7 --play "$work/save.play" 2>&1)
status=$?
check "installed brimwold-sim saves into slot 3 of the player's copy (exit $status: $(printf '%s' "$out" | tail -3))" \
    test "$status" = 0
check "the save is in the player's copy" test -n "$(ls -A -- "$copy/save/save3" 2>/dev/null)"
(cd -- "$home" && find . -type f -exec sha256sum {} + | sort) >"$work/home.before"

instdpkg --purge brimwold >"$work/remove.log" 2>&1
status=$?
cat "$work/remove.log"
check "dpkg --purge removes the package (exit $status)" test "$status" = 0
check "dpkg no longer lists brimwold" \
    bash -c '! dpkg-query --admindir="$1" -W brimwold 2>/dev/null | grep -q .' - "$db"
(cd -- "$home" && find . -type f -exec sha256sum {} + | sort) >"$work/home.after"
check "the player's saves, data copy and settings are as they were" cmp -s "$work/home.before" "$work/home.after"
check "the player's settings file is untouched" cmp -s "$work/settings.before" "$config/Brimwold/TheBrimwold.ini"
check "the save is still there" test -n "$(ls -A -- "$copy/save/save3" 2>/dev/null)"

# Outside the player's home the root holds again what it held before the
# install: every file and folder of the package is gone (no other package
# has files in this root, so dpkg removes the folders it made, /usr too).
after=$(contents)
left=$(comm -13 <(printf '%s\n' "$before") <(printf '%s\n' "$after"))
check "the removed package left nothing behind: ${left//$'\n'/ }" test -z "$left"
finish
