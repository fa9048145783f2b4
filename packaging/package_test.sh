#!/bin/bash
# The package check: package_test.sh WORK RELEASE VERSION
# Takes the Debian package that deb_build.sh made in RELEASE, checks it with
# lintian (an error fails the test; warnings are printed), looks at its
# control fields and files, checks that the release notes agree with
# NEWS.md, unpacks it with dpkg-deb -x and starts the unpacked game through
# its launcher, offscreen, to the title window with the unpacked data.
set -u

work=$1
release=$2
version=$3
here=$(dirname "$0")
source "$here/checks.sh"
for tool in dpkg-deb lintian python3; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed"
        exit 77
    }
done

rm -rf -- "$work"
mkdir -p -- "$work"
deb=$(ls "$release"/out/brimwold_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || {
    ls "$release/out" >&2
    fail "no package brimwold_${version}_ARCH.deb"
    finish
}

# NEWS.md is the one source of the changelog and the AppStream releases.
check "the changelog and the AppStream releases say what NEWS.md says" \
    python3 "$here/../scripts/release-notes.py" --check

# lintian: errors fail, every other tag is shown (the README explains those
# that stay). It says nothing when it finds nothing.
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
status=$?
cat "$work/lintian.log"
check "lintian reports no error (exit status $status)" test "$status" = 0

field() { dpkg-deb -f "$deb" "$1"; }
check "section games" test "$(field Section)" = games
check "version $version" test "$(field Version)" = "$version"
depends=$(field Depends)
echo "Depends: $depends"
has() { case $1 in *"$2"*) return 0 ;; esac; return 1; }
# Worked out from the programs: the Qt and FluidSynth libraries they link.
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libfluidsynth3 libc6 libstdc++6; do
    check "Depends names $lib" has "$depends" "$lib"
done
for data in timgm6mb-soundfont fonts-nanum; do
    check "Depends names $data" has "$depends" "$data"
done

root="$work/unpacked"
dpkg-deb -x "$deb" "$root" || {
    fail "dpkg-deb -x"
    finish
}
for name in games/brimwold games/brimwold-editor games/brimwold-sim games/brimwold-check \
    libexec/brimwold/TheBrimwold libexec/brimwold/Brimwold_Charecter_Editor; do
    check "/usr/$name is a program" test -x "$root/usr/$name"
done
for name in share/brimwold/data/city.txt share/brimwold/data/title.jpg share/brimwold/data.stamp \
    share/applications/io.github.brimwold.TheBrimwold.desktop \
    share/applications/io.github.brimwold.CharacterEditor.desktop \
    share/metainfo/io.github.brimwold.TheBrimwold.metainfo.xml \
    share/icons/hicolor/scalable/apps/io.github.brimwold.TheBrimwold.svg \
    share/doc/brimwold/copyright share/doc/brimwold/changelog.gz \
    share/man/man1/brimwold-sim.1.gz share/man/man1/brimwold-check.1.gz \
    share/man/man6/brimwold.6.gz share/man/man6/brimwold-editor.6.gz; do
    check "/usr/$name is in the package" test -s "$root/usr/$name"
done
for name in org.kde.syntax-highlighting/syntax/brimwold.xml org.kde.syntax-highlighting/syntax/brimwold-event.xml \
    vim/vimfiles/syntax/brimwold.vim vim/vimfiles/ftdetect/brimwold.vim; do
    check "the syntax file /usr/share/$name is in the package" test -s "$root/usr/share/$name"
done
check "the ten save slot folders are in the package" \
    test "$(find "$root/usr/share/brimwold/data/save" -mindepth 1 -type d | wc -l)" = 10
check "the changelog's latest entry is version $version" \
    bash -c 'zcat "$1" | head -1 | grep -q "^brimwold ($2) "' - "$root/usr/share/doc/brimwold/changelog.gz" "$version"
for id in TheBrimwold CharacterEditor; do
    check "the metadata of $id names release $version" \
        grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.brimwold.$id.metainfo.xml"
done
check "the packaged changelog is the one written from NEWS.md" \
    bash -c 'zcat "$1" | cmp -s - "$2"' - "$root/usr/share/doc/brimwold/changelog.gz" "$here/debian/changelog"
for id in TheBrimwold CharacterEditor; do
    check "the packaged metadata of $id is the one written from NEWS.md" \
        cmp -s "$root/usr/share/metainfo/io.github.brimwold.$id.metainfo.xml" "$here/io.github.brimwold.$id.metainfo.xml"
done
zhas() { zcat -- "$1" | grep -qF -- "$2"; }
check "brimwold-sim's manual page holds its usage" \
    zhas "$root/usr/share/man/man1/brimwold-sim.1.gz" 'brimwold\-sim (\-\-random | \-\-chr N)'
check "the game's manual page is the launcher's" \
    zhas "$root/usr/share/man/man6/brimwold.6.gz" 'brimwold [\-\-quit\-at\-title]'
for program in brimwold-sim brimwold-check; do
    check "unpacked $program --version says $version" \
        test "$("$root/usr/games/$program" --version)" = "$program $version"
done

# The unpacked game, started as a player starts it: through its launcher,
# which copies the unpacked data into the player's folder and runs the game
# there.
home="$work/home"
mkdir -p -- "$home"
# The player's settings live in that home too, never the developer's.
export XDG_CONFIG_HOME="$home/.config"
out=$(env -u XDG_DATA_HOME HOME="$home" timeout 60 "$root/usr/games/brimwold" --quit-at-title 2>&1)
status=$?
check "the unpacked game starts to its title and quits (exit $status: $out)" test "$status" = 0
check "it played with the unpacked data" diff -r "$root/usr/share/brimwold/data" "$home/.local/share/brimwold/data"
check "the unpacked launcher passes --version on" \
    test "$(env -u XDG_DATA_HOME HOME="$home" "$root/usr/games/brimwold" --version)" = "TheBrimwold $version"
finish
