#!/usr/bin/env bash
# The Debian package made from a finished build, unpacked into an empty root
# and started from a directory with no source or build tree nearby: it must
# declare what it needs, carry its menu entry and icons, find its content
# under its own prefix, and keep the player's data in the data directory.
#   InstalledPackageTest.sh BUILD_DIR VERSION
# Exits 77 (skipped) where a tool that makes the package is missing.
set -euo pipefail
build="$1"
version="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
deb="$work/package/fourfold_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package at $deb: $(ls "$work/package")"

# Debian's own checker of packages: no error and no warning (an override,
# in packaging/lintian-overrides, only with its one-line reason). Its whole
# output is part of this test's.
if command -v lintian >/dev/null; then
  echo "lintian:"
  lintian --fail-on error,warning --display-info --no-tag-display-limit "$deb" || fail "lintian found errors or warnings"
else
  echo "lintian is not installed: the package was not checked by it"
fi

# The libraries the program links, under bookworm's names (the numbered ones
# follow their library's soname), and the fonts it opens by path.
depends="$(dpkg-deb -f "$deb" Depends)"
for wanted in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 'libbox2d[0-9]+' \
              libpugixml1v5 libsqlite3-0 'libicu[0-9]+' 'libfmt[0-9]+' fonts-dejavu-core fonts-noto-color-emoji; do
  [[ ", $depends," =~ ,\ ${wanted}[\ ,] ]] || fail "Depends lacks $wanted: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
# The font packages it depends on, as installed: the package links to their
# files by relative links, which lead there within the root.
for dir in /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/noto; do
  mkdir -p "$root$(dirname "$dir")"
  ln -s "$dir" "$root$dir"
done
for file in usr/games/fourfold usr/share/applications/com.fourfold.game.desktop \
            usr/share/fourfold/assets/Localization/Xmls/strings-en.xml usr/share/fourfold/assets/Levels/Episode-1.json \
            usr/share/fourfold/assets/Sounds/bgMusic.wav usr/share/fourfold/assets/Pictures/manifest.json \
            usr/share/fourfold/assets/Fonts/DejaVuSans.ttf usr/share/fourfold/assets/Fonts/NotoColorEmoji.ttf \
            usr/share/fourfold/assets/Privacy/privacy-en.html usr/share/man/man6/fourfold.6.gz \
            usr/share/metainfo/com.fourfold.game.metainfo.xml usr/share/doc/fourfold/copyright; do
  [ -e "$root/$file" ] || fail "the package lacks $file (or its link leads nowhere)"
done
pictures=("$root"/usr/share/fourfold/assets/Pictures/*.png)
[ "${#pictures[@]}" -gt 100 ] || fail "the baked pictures are missing: ${#pictures[@]} found"
for size in 16 22 24 32 36 48 64 72 96 128 192 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/fourfold.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/com.fourfold.game.desktop" || fail "the menu entry is not valid"
fi
grep -qx 'Exec=fourfold' "$root/usr/share/applications/com.fourfold.game.desktop" || fail "the menu entry does not start fourfold"
grep -qx 'Icon=fourfold' "$root/usr/share/applications/com.fourfold.game.desktop" || fail "the menu entry has no icon"

# Started as a user would start it: from an empty directory, with a home of
# its own and nothing of the build in reach.
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
run() { env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:-}" "$root/usr/games/fourfold" "$@"; }
[ "$(run --version)" = "fourfold $version" ] || fail "--version says $(run --version)"
run --headless --dump-tree >"$work/tree.txt" || fail "--dump-tree exited $?: $(tail -3 "$work/tree.txt")"
grep -q '^Canvas/HomeScreen/btnPlay ' "$work/tree.txt" || fail "the installed game built no home screen"
# A first start: the privacy policy and the age come before Play.
printf 'wait 1\ntap btnAccept\nwait 0.5\nset AgeSlider 30\ntap StartButton\nwait 0.5\nkey back\nwait 1\ntap btnPlay\nwait 1\nstate\nquit\n' |
  run --headless --script - >"$work/run.txt" ||
  fail "the installed game's script run exited $?: $(cat "$work/run.txt")"
grep -q '"hit":"Canvas/HomeScreen/btnPlay"' "$work/run.txt" || fail "Play did not take the tap: $(cat "$work/run.txt")"
grep -q '"screenStack":\["GameScreen"\]' "$work/run.txt" || fail "the game screen did not open: $(cat "$work/run.txt")"
[ -f "$work/home/.local/share/fourfold/prefs.db" ] || fail "the saved game is not in ~/.local/share/fourfold/"
grep -q '"event":"Level_01_s"' "$work/home/.local/share/fourfold/analytics.jsonl" ||
  fail "the level's analytics event is not in ~/.local/share/fourfold/analytics.jsonl"
echo "the package installs, starts from its prefix and keeps its data in ~/.local/share/fourfold/"
