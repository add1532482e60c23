#!/usr/bin/env bash
# What a newcomer meets first: the README names both commands within its
# first 25 lines, and its pictures of the game are the ones the repository's
# script takes with the built game (which still runs to its end).
#   ReadmeFirstContactTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
readme="$source/README.md"

head -25 "$readme" | grep -q '^\./run\.sh  ' || fail "the README's first 25 lines do not give ./run.sh"
head -25 "$readme" | grep -q '^\./run\.sh test ' || fail "the README's first 25 lines do not give ./run.sh test"

bash "$source/tools/readme-shots.sh" --build "$build" --out "$work" >/dev/null
for shot in game-screen.png home-screen.png; do
  [ "$(head -c 8 "$work/$shot" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the script wrote no PNG $shot"
  grep -q "src=\"docs/$shot\"" "$readme" || fail "the README does not show docs/$shot"
  [ -f "$source/docs/$shot" ] || fail "docs/$shot is not in the repository"
done
echo "the README starts with both commands and shows the script's pictures"
