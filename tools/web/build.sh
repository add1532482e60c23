#!/usr/bin/env bash
# Builds the browser version of fourfold into build-web/site/:
#   index.html            the page (tools/web/index.html)
#   fourfold.js/.wasm     the game, with fourfold.worker.js for its threads
#   fourfold.data         the asset tree, shrunk for a download (below)
# and a gzip -9 copy of each (name.gz) that tools/web/serve.py sends.
#
#   tools/web/build.sh            build only (run.sh installs the packages)
#   tools/web/build.sh --desktop  the desktop game in build-web/host/ too,
#                                 which the browser tests compare against
#   FF_WEB_DIR=dir                another directory than build-web/
#
# The libraries come from tools/web/build-deps.sh (built once, cached). The
# pictures and sounds are made by the desktop tools in build-web/host/, then:
#   sounds   WAV -> Ogg Vorbis (SDL_mixer reads it with its own decoder)
#   emoji    the colour emoji font cut down to the characters the game's
#            text holds, in its content and in its code (the pictures are
#            baked already)
#   pictures the baked 256 px cards (a phone shows them at 400/1080 of its
#            width, so no smaller), quantised to a palette of at most 256
#            colours (pngquant, quality 50-80): a quarter to a third of the
#            bytes, alike to the eye at the size shown
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${FF_WEB_DIR:-$root/build-web}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
# Debian's emscripten finds its JavaScript parser (acorn) only through
# NODE_PATH.
export NODE_PATH=/usr/share/nodejs
say() { echo "web: $*" >&2; }

prefix="$("$here/build-deps.sh" "$out/deps" | tail -1)"

# The desktop's content tools, built natively once, with the desktop game's
# own build type (GCC 12 at -O3 warns falsely about string copies).
host="$out/host"
if [ ! -f "$host/build.ninja" ]; then
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFF_TESTS=OFF -DFF_BENCH=OFF >&2
fi
say "baking the assets"
targets=(ff_assets ff_pictures ff_sounds ff_content_check)
[ "${1:-}" = --desktop ] && targets+=(fourfold)
cmake --build "$host" -j "$jobs" --target "${targets[@]}" >&2

# The asset tree the page packs. Only what changed is redone.
assets="$out/assets"
mkdir -p "$assets"
rsync -a --delete --exclude 'Sounds/*.wav' --exclude 'Sounds/*.ogg' --exclude 'Pictures/*.png' \
  --exclude 'Fonts/NotoColorEmoji.ttf' "$host/assets/" "$assets/"
mkdir -p "$assets/Pictures"
# (pngquant writes the colours it could keep within the quality asked; a
# card it cannot shrink is copied as baked.)
quality=50-80
# Another quality redoes every card.
if [ "$(cat "$out/pictures-quality" 2>/dev/null)" != "$quality" ]; then
  find "$assets/Pictures" -name '*.png' -delete
  echo "$quality" >"$out/pictures-quality"
fi
export quality
quantise() {
  local src="$1" dst="$2"
  pngquant --quality "$quality" --speed 3 --strip --force --output "$dst.tmp" -- "$src" 2>/dev/null || cp "$src" "$dst.tmp"
  mv "$dst.tmp" "$dst"
}
export -f quantise
for png in "$host"/assets/Pictures/*.png; do
  dst="$assets/Pictures/$(basename "$png")"
  [ -f "$dst" ] && [ ! "$png" -nt "$dst" ] && continue
  printf '%s\0%s\0' "$png" "$dst"
done | xargs -0 -r -n 2 -P "$jobs" bash -c 'quantise "$0" "$1"'
for png in "$assets"/Pictures/*.png; do
  [ -f "$host/assets/Pictures/$(basename "$png")" ] || rm -f "$png"
done
mkdir -p "$assets/Sounds"
for wav in "$host"/assets/Sounds/*.wav; do
  ogg="$assets/Sounds/$(basename "${wav%.wav}").ogg"
  if [ ! -f "$ogg" ] || [ "$wav" -nt "$ogg" ]; then
    oggenc -Q -q 3 -o "$ogg.tmp" "$wav" && mv "$ogg.tmp" "$ogg"
  fi
done
for ogg in "$assets"/Sounds/*.ogg; do
  [ -f "$host/assets/Sounds/$(basename "${ogg%.ogg}").wav" ] || rm -f "$ogg"
done
emoji="$assets/Fonts/NotoColorEmoji.ttf"
# (The pictures' manifest names every picture's emoji, all baked already.)
texts() { find "$host/assets" "$root/src" \( -name '*.xml' -o -name '*.json' -o -name '*.cpp' -o -name '*.h' \) \
            -not -path '*/Pictures/manifest.json' "$@"; }
if [ ! -f "$emoji" ] || [ -n "$(texts -newer "$emoji" | head -1)" ]; then
  say "cutting the emoji font down to the game's text"
  texts -print0 | xargs -0 cat >"$out/all-text.txt"
  # Every layout feature stays: joined sequences (ZWJ, skin tones, flags)
  # are ligatures of the font.
  /usr/bin/python3 -m fontTools.subset "$host/assets/Fonts/NotoColorEmoji.ttf" --text-file="$out/all-text.txt" \
    --layout-features='*' --output-file="$emoji.tmp" && mv "$emoji.tmp" "$emoji"
fi

# The game. A change of the dependency prefix configures afresh.
game="$out/game"
if [ ! -f "$game/build.ninja" ] || ! grep -qx "CMAKE_PREFIX_PATH:UNINITIALIZED=$prefix" "$game/CMakeCache.txt" 2>/dev/null; then
  rm -rf "$game"
  emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DFF_WEB_ASSETS="$assets" >&2
fi
# The packed assets are an input the build does not see: a changed tree
# links again.
if [ ! -f "$game/fourfold.data" ] || [ -n "$(find "$assets" -newer "$game/fourfold.data" -print -quit)" ]; then
  rm -f "$game/fourfold.js"
fi
say "building the game"
cmake --build "$game" -j "$jobs" --target fourfold >&2

site="$out/site"
mkdir -p "$site"
cp "$here/index.html" "$site/index.html"
for f in fourfold.js fourfold.wasm fourfold.worker.js fourfold-data.js fourfold.data; do
  cp "$game/$f" "$site/$f"
done
for f in "$site"/index.html "$site"/fourfold*; do
  case "$f" in *.gz) continue ;; esac
  gzip -9 -n -c "$f" >"$f.gz"
done
total=0
{
  echo "file bytes gzip-9"
  for f in index.html fourfold.js fourfold.wasm fourfold.worker.js fourfold-data.js fourfold.data; do
    raw=$(stat -c %s "$site/$f"); gz=$(stat -c %s "$site/$f.gz")
    total=$((total + gz))
    echo "$f $raw $gz"
  done
  echo "total - $total"
} >"$site/sizes.txt"
say "built $site ($((total / 1024)) KiB compressed)"
