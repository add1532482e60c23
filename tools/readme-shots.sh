#!/usr/bin/env bash
# Makes the pictures of the game that the README and the software centres'
# description show, with the built game itself (headless, on a fresh data
# directory, at a fixed seed and time, in English), so they always show the
# game as it is:
#   tools/readme-shots.sh [--build DIR] [--out DIR]
# DIR defaults: build/ and docs/ of the repository. `ninja readme_shots` in a
# build directory runs it for that build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
out="$here/docs"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: tools/readme-shots.sh [--build DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
game="$build/fourfold"
[ -x "$game" ] || { echo "readme-shots: no game at $game (build it with ./run.sh --version)" >&2; exit 1; }
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The first launch's two questions answered, the home screen; then the first
# level solved as its walk-through asks (its answer is CAT in English: a
# letter in, taken back, the whole word) and the second level opened,
# its first letter in.
cd "$out"
"$game" --headless --size 540x960 --seed 1 --clock 2024-05-01T09:00:00 --language-name English \
  --data-dir "$data" --script - >/dev/null <<'SCRIPT'
wait 1
tap btnAccept
wait 0.5
set AgeSlider 30
tap StartButton
wait 0.5
key back
wait 1.5
screenshot home-screen.png
tap btnPlay
wait 1
type c
wait 0.5
key backspace
wait 0.5
type cat
wait 3
tap btnContinue
wait 1.5
type d
wait 0.5
screenshot game-screen.png
quit
SCRIPT
echo "readme-shots: wrote $out/home-screen.png and $out/game-screen.png"
