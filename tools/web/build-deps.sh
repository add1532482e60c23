#!/usr/bin/env bash
# Builds the libraries the browser version links, for WebAssembly, from
# Debian's own source packages, once. The result is a prefix (include/, lib/,
# lib/cmake/) in build-web/deps/<key>/, where the key is a hash of the
# source package versions, the compiler's version and this script: a new
# Debian update, another emscripten or another flag here builds afresh,
# anything else reuses it. A copy is kept in the user's cache
# (${XDG_CACHE_HOME:-~/.cache}/fourfold-web-deps/<key>), so a fresh clone on
# the same machine (or a CI runner that keeps that directory) starts from it.
#
#   tools/web/build-deps.sh OUT_DIR          prints the prefix on its last line
#   tools/web/build-deps.sh --check OUT_DIR  exit 0 when a cached build is
#                                            there (OUT_DIR or the user's cache)
#
# Needs: emscripten, dpkg-dev (apt-get source), cmake, ninja, tclsh (SQLite's
# amalgamation), icu-devtools (to cut ICU's data down). tools/web/build.sh
# installs them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
check=""
if [ "${1:-}" = --check ]; then check=1; shift; fi
out="${1:?usage: build-deps.sh [--check] OUT_DIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# Debian's emscripten finds its JavaScript parser (acorn) only through
# NODE_PATH.
export NODE_PATH=/usr/share/nodejs

# Source package names, in the order they are built.
packages=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer
          box2d pugixml fmtlib nlohmann-json3 cli11 sqlite3 icu)

versions=""
for p in "${packages[@]}"; do
  v="$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/{print $2; exit}')"
  if [ -z "$v" ]; then
    echo "build-deps: no source package $p: add a deb-src line (tools/web/build.sh does)" >&2
    exit 1
  fi
  versions+="$p=$v"$'\n'
done
emver="$(emcc --version 2>/dev/null | head -1)"
# The key: the versions, the compiler, and what decides how the libraries
# are built (the recipe below and the files it reads), not how they are
# cached.
key="$( { printf '%s%s\n' "$versions" "$emver"
          sed -n '/^# --- recipe/,/^# --- end of recipe/p' "$here/build-deps.sh"
          cat "$here/icu-data.txt" "$here/icu/CMakeLists.txt" "$here/sdl2-checks.cmake"; } |
        sha256sum | cut -c1-16)"
prefix="$out/$key"
user_cache="${XDG_CACHE_HOME:-$HOME/.cache}/fourfold-web-deps/$key"

if [ -n "$check" ]; then
  [ -f "$prefix/done" ] || [ -f "$user_cache/done" ]
  exit
fi
if [ -f "$prefix/done" ]; then
  echo "build-deps: cached in $prefix" >&2
  echo "$prefix"
  exit 0
fi
# The libraries' CMake and pkg-config files name the prefix they were
# installed to; a copy elsewhere has them name its own place.
relocate() { # dir
  local from; from="$(cat "$1/prefix-path")"
  [ "$from" = "$1" ] && return 0
  grep -rlI --null -F "$from" "$1/lib" "$1/share" "$1/bin" 2>/dev/null | xargs -0 -r sed -i "s|$from|$1|g"
  echo "$1" >"$1/prefix-path"
}
if [ -f "$user_cache/done" ]; then
  echo "build-deps: copying the cached build from $user_cache" >&2
  rm -rf "$prefix"
  cp -a "$user_cache" "$prefix"
  relocate "$prefix"
  echo "$prefix"
  exit 0
fi

# --- recipe: everything from here to the end of the recipe decides the key.
start=$(date +%s)
# A build that stopped half-way goes on from the last library it finished.
work="$out/work-$key"
mkdir -p "$work/src" "$prefix"
jobs="$(nproc 2>/dev/null || echo 2)"

# apt checks every downloaded file against the archive's signed index, and
# dpkg-source checks them against the .dsc before it unpacks and patches
# (one by one: apt-get's own unpacking of many packages at once failed
# without a word on a loaded machine).
if [ ! -f "$work/src.done" ]; then
  rm -rf "$work/src" && mkdir -p "$work/src"
  (cd "$work/src" && apt-get source --download-only -q "${packages[@]}" >"$work/apt-source.log" 2>&1) || {
    cat "$work/apt-source.log" >&2; exit 1; }
  for dsc in "$work"/src/*.dsc; do
    (cd "$work/src" && dpkg-source -x "$dsc" >>"$work/apt-source.log" 2>&1) || {
      echo "build-deps: cannot unpack $dsc" >&2; tail -20 "$work/apt-source.log" >&2; exit 1; }
  done
  touch "$work/src.done"
fi
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# Every object shares one memory between threads, so everything is built with
# -pthread; -O2 throughout, the game's own code decides nothing here.
flags="-O2 -pthread"
cmake_build() { # name source-dir [cmake args...]
  local name="$1" src="$2"; shift 2
  [ -f "$work/$name.done" ] && return 0
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$work/$name.log" 2>&1 &&
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
  { echo "build-deps: $name failed; its log:" >&2; tail -40 "$work/$name.log" >&2; return 1; }
  touch "$work/$name.done"
  echo "build-deps: $name done ($(( $(date +%s) - start )) s)" >&2
}

# Two patches to SDL 2.26's web code, for a game whose main() runs on a
# worker:
# - its web audio asks the audio context for its rate on the calling thread,
#   which has no audio context there: the query is proxied to the main thread
#   like every other call of the file;
# - its input handlers (mouse, keys, touch, focus, the page hidden or shown)
#   are registered "for the calling thread", which emscripten 3.1.6 reads
#   from the worker whose message the page's thread happens to be answering:
#   with another thread of the game busy at that moment (the scene is built
#   while the window opens), some or all of the handlers land on that
#   thread, and their events wait in its queue or are dropped once it ends.
#   They are registered for the thread that opens the window, the one that
#   reads SDL's events.
patch_sdl() {
  local f="$1/src/audio/emscripten/SDL_emscriptenaudio.c"
  if ! grep -q 'this->spec.freq = MAIN_THREAD_EM_ASM_INT({' "$f"; then
    grep -q 'this->spec.freq = EM_ASM_INT_V({' "$f" || { echo "build-deps: SDL audio patch does not apply" >&2; return 1; }
    sed -i 's/this->spec.freq = EM_ASM_INT_V({/this->spec.freq = MAIN_THREAD_EM_ASM_INT({/' "$f"
  fi
  f="$1/src/video/emscripten/SDL_emscriptenevents.c"
  grep -q '^#define EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD pthread_self()' "$f" && return 0
  grep -q '^#include <emscripten/html5.h>$' "$f" || { echo "build-deps: SDL input patch does not apply" >&2; return 1; }
  sed -i 's|^#include <emscripten/html5.h>$|&\n#include <pthread.h>\n#undef EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD\n#define EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD pthread_self()|' "$f"
}

# zlib: its own configure; Debian's source lacks the Windows resource file
# its CMake build names.
build_zlib() {
  [ -f "$work/zlib.done" ] && return 0
  local s; s="$(srcdir zlib)"
  (cd "$s" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$work/zlib.log" 2>&1 ||
  { echo "build-deps: zlib failed; its log:" >&2; tail -40 "$work/zlib.log" >&2; return 1; }
  touch "$work/zlib.done"
  echo "build-deps: zlib done ($(( $(date +%s) - start )) s)" >&2
}
build_graphics() {
  build_zlib &&
  cmake_build libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix" -DM_LIBRARY= &&
  cmake_build freetype "$(srcdir freetype)" -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON &&
  cmake_build harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}
build_sdl() {
  local s; s="$(srcdir libsdl2)"
  # The checks' answers, when they were written for this SDL and emscripten.
  local seed=()
  if grep -q '^libsdl2=2.26.5+dfsg-1$' <<<"$versions" && [[ "$emver" == *" 3.1.6 "* ]]; then
    seed=(-C "$here/sdl2-checks.cmake")
  fi
  patch_sdl "$s" &&
  cmake_build sdl2 "$s" "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_THREADS=ON
}
build_small() {
  cmake_build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF &&
  cmake_build pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF &&
  cmake_build fmt "$(srcdir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF &&
  cmake_build json "$(srcdir nlohmann-json3)" -DJSON_BuildTests=OFF &&
  cmake_build cli11 "$(srcdir cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
}
# SQLite: Debian ships the full source tree; its makefile writes the one-file
# amalgamation (with tclsh), which is compiled like any other source. The web
# build leaves WAL out: its shared-memory index needs mmap/munmap of shorter
# lengths, and emscripten 3.1.6's munmap of a part keeps its lock, so the next
# mmap hangs. The store uses a rollback journal there (see PrefsStore).
build_sqlite() {
  [ -f "$work/sqlite.done" ] && return 0
  local s; s="$(srcdir sqlite3)"
  mkdir -p "$work/build-sqlite" && cd "$work/build-sqlite" &&
  { "$s/configure" --disable-tcl >"$work/sqlite.log" 2>&1 && make sqlite3.c >>"$work/sqlite.log" 2>&1; } &&
  emcc $flags -DSQLITE_OMIT_WAL -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c sqlite3.c -o sqlite3.o >>"$work/sqlite.log" 2>&1 &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && mkdir -p "$prefix/include" &&
  cp sqlite3.h sqlite3ext.h "$prefix/include/" ||
  { echo "build-deps: sqlite failed; its log:" >&2; tail -40 "$work/sqlite.log" >&2; return 1; }
  touch "$work/sqlite.done"
  echo "build-deps: sqlite done ($(( $(date +%s) - start )) s)" >&2
}
# ICU: the common library only (upper/lower-casing and locale names), with a
# data file cut down to the items listed in icu-data.txt, compiled in under
# the entry name the library looks for (genccode names it after the file).
build_icu() {
  local s; s="$(srcdir icu)/source"
  local d="$work/build-icu-data"
  mkdir -p "$d/items/lang" "$prefix/lib" &&
  icupkg -x "$here/icu-data.txt" -d "$d/items" "$s/data/in/icudt72l.dat" >"$work/icu-data.log" 2>&1 &&
  icupkg -a "$here/icu-data.txt" -s "$d/items" new "$d/icudt72l.dat" >>"$work/icu-data.log" 2>&1 &&
  genccode -d "$d" "$d/icudt72l.dat" >>"$work/icu-data.log" 2>&1 &&
  sed -i 's/icudt72l_dat=/icudt72_dat=/' "$d/icudt72l_dat.c" &&
  cmake_build icu "$here/icu" -DICU_SOURCE="$s" -DICU_DATA_C="$d/icudt72l_dat.c"
}

mkdir -p "$prefix/lib"
pids=()
build_graphics & pids+=($!)
build_sdl & pids+=($!)
build_small & pids+=($!)
(build_sqlite) & pids+=($!)
build_icu & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ $failed -eq 0 ] || exit 1

s="$(srcdir libsdl2-ttf)"
cmake_build sdl2_ttf "$s" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF &
p1=$!
cmake_build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
p2=$!
# Sounds ship as Ogg Vorbis, read by the decoder SDL_mixer carries itself.
cmake_build sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON &
p3=$!
wait $p1 && wait $p2 && wait $p3
# --- end of recipe

echo "$(( $(date +%s) - start ))" >"$prefix/build-seconds"
printf '%s' "$versions" >"$prefix/versions"
echo "$prefix" >"$prefix/prefix-path"
touch "$prefix/done"
rm -rf "$work"
if mkdir -p "$(dirname "$user_cache")" 2>/dev/null; then
  rm -rf "$user_cache.tmp" && cp -a "$prefix" "$user_cache.tmp" && rm -rf "$user_cache" &&
    mv "$user_cache.tmp" "$user_cache" || true
fi
echo "build-deps: built in $(cat "$prefix/build-seconds") s" >&2
echo "$prefix"
