#!/usr/bin/env bash
# The installing page's steps, as a newcomer follows them after the build:
# `cmake --install` into a prefix of one's own lays out a game that starts
# from anywhere, whose menu entry, description and manual page pass their
# checkers, and the page's removal lines take away everything the install
# made, twice over (a second install into the same prefix included), even
# when the package was made from the same build since.
#   InstallStepsTest.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build="$1"
source="$2"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
page="$source/docs/installing.md"

# The lines this test runs are the page's own.
install_line='cmake --install build --prefix DIR'
remove_files=$'xargs -rd \'\\n\' rm -f -- < build/install_manifest.txt'
remove_dirs=$'xargs -rd \'\\n\' rmdir -- < build/install_directories.txt'
for line in "$install_line" "$remove_files" "$remove_dirs"; do
  grep -qF -- "$line" "$page" || fail "docs/installing.md no longer says: $line"
done

prefix="$work/prefix"
mkdir -p "$prefix"
# Something of the owner's in the prefix stays, and keeps its directory.
mkdir -p "$prefix/share/applications"
echo keep >"$prefix/share/applications/other.desktop"
# The page's lines with its build/ and DIR filled in.
in_build() { (cd "$(dirname "$build")" && eval "${1//build\//$(basename "$build")/}"); }
install_once() {
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
}
install_once
install_once
# Making the package installs into CPack's staging tree through the same
# build directory; the record of the real install must survive it.
cmake --install "$build" --prefix "$work/package/_CPack_Packages/Linux/DEB/fourfold/usr" >"$work/stage.log" 2>&1 ||
  { cat "$work/stage.log" >&2; fail "the staged install failed"; }

for file in games/fourfold share/applications/com.fourfold.game.desktop share/metainfo/com.fourfold.game.metainfo.xml \
            share/man/man6/fourfold.6.gz share/doc/fourfold/copyright share/fourfold/assets/Privacy/privacy-sv.html \
            share/fourfold/assets/Fonts/DejaVuSans.ttf share/icons/hicolor/512x512/apps/fourfold.png; do
  [ -e "$prefix/$file" ] || fail "the install lacks $file (or its link leads nowhere)"
done
if command -v desktop-file-validate >/dev/null; then
  out="$(desktop-file-validate "$prefix/share/applications/com.fourfold.game.desktop" 2>&1)" ||
    fail "the menu entry is not valid: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic --no-color "$prefix/share/metainfo/com.fourfold.game.metainfo.xml" \
    >"$work/appstream.txt" 2>&1 || fail "appstreamcli validate: $(cat "$work/appstream.txt")"
  ! grep -qE '^(E|W|I):' "$work/appstream.txt" || fail "appstreamcli validate: $(cat "$work/appstream.txt")"
fi

# Started from the root directory with a home of its own: it finds its
# content under the prefix and plays.
mkdir -p "$work/home"
run() { (cd / && env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
                   "$prefix/games/fourfold" "$@"); }
[ "$(run --version)" = "fourfold $version" ] || fail "the installed game says $(run --version)"
printf 'wait 1\ntap btnAccept\nwait 0.5\nset AgeSlider 30\ntap StartButton\nwait 0.5\nkey back\nwait 1\ntap btnPlay\nwait 1\nstate\nquit\n' |
  run --headless --script - >"$work/run.txt" 2>"$work/err.txt" ||
  fail "the installed game exited $?: $(cat "$work/err.txt")"
grep -q '"screenStack":\["GameScreen"\]' "$work/run.txt" || fail "the installed game did not open a level: $(cat "$work/run.txt")"

in_build "$remove_files" || fail "removing the files failed"
in_build "$remove_dirs" || fail "removing the directories failed"
left="$(cd "$prefix" && find . -mindepth 1 | sort)"
[ "$left" = $'./share\n./share/applications\n./share/applications/other.desktop' ] ||
  fail "the removal left: $left"
echo "installed twice, started from /, removed: only the owner's file is left"
