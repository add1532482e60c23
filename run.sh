#!/usr/bin/env bash
# Builds fourfold (installing what is missing) and starts it, or runs every test.
#   ./run.sh [GAME ARGS...]   build, then start build/fourfold with the arguments
#   ./run.sh test             build, then run every test through ctest
#   ./run.sh web [--port N]   build the browser version (build-web/) and serve
#                             it on 127.0.0.1 (tools/web/)
#   ./run.sh web-test         build the browser version and run its tests
# The game runs in the directory run.sh was called from, so paths among its
# arguments (--script my.txt, --data-dir ./data) mean what the caller meant.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mode=play
[ "${1:-}" = "test" ] && mode=test
[ "${1:-}" = "web" ] && mode=web
[ "${1:-}" = "web-test" ] && mode=web-test

packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev libicu-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev
  fonts-dejavu-core fonts-noto-color-emoji)
# Playing needs none of the test libraries or the virtual display (nor file,
# which the package test's CPack asks about every file it packs, nor the
# checkers of the package, its menu entry and its description).
[ "$mode" = test ] && packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth file
  lintian appstream desktop-file-utils)
# The browser version: the compiler, the source packages' tools (tcl for
# SQLite's one-file source, ICU's data tools), the sound encoder, the
# picture quantiser, the font cutter, and for its tests a browser and npm.
case "$mode" in web | web-test)
  packages+=(emscripten dpkg-dev tcl icu-devtools vorbis-tools pngquant fonttools rsync python3)
  # (A node from elsewhere brings its own npm, which Debian's npm conflicts with.)
  if [ "$mode" = web-test ]; then
    packages+=(chromium)
    command -v npm >/dev/null || packages+=(npm)
  fi
esac

# One query answers for every package (each call costs some 15 ms).
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "run.sh: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2 || true
    apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
  else
    echo "run.sh: missing packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

case "$mode" in web | web-test)
  # The libraries are built from Debian's source packages: apt needs the
  # archive's deb-src line, the same archive as its deb line.
  if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "run.sh: add a deb-src line for Debian's archive (e.g. /etc/apt/sources.list.d/debian-src.sources) and run apt-get update" >&2
      exit 1
    fi
    echo "run.sh: adding Debian's source archive (deb-src) to apt" >&2
    sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
      sed 's/^Types: deb$/Types: deb-src/' >/etc/apt/sources.list.d/fourfold-deb-src.sources
    [ -s /etc/apt/sources.list.d/fourfold-deb-src.sources ] ||
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        >/etc/apt/sources.list.d/fourfold-deb-src.sources
    apt-get update -q >&2
  fi
  if [ "$mode" = web ]; then "$here/tools/web/build.sh"; else "$here/tools/web/build.sh" --desktop; fi
  if [ "$mode" = web ]; then
    shift
    exec /usr/bin/python3 "$here/tools/web/serve.py" --dir "$here/build-web/site" "$@"
  fi
  exec "$here/tests/web/run.sh"
esac

# How each build is made is said once, in CMakePresets.json: FF_PRESET picks
# one (release, the default; debug; asan), built where that preset builds
# (build/, build-debug/, build-asan/). FF_BUILD_DIR (a relative one is taken
# from the repository, wherever run.sh is called from), FF_BUILD_TYPE and
# FF_CMAKE_ARGS change it.
preset="${FF_PRESET:-release}"
if [ "$preset" = release ]; then build="${FF_BUILD_DIR:-build}"; else build="${FF_BUILD_DIR:-build-$preset}"; fi
[[ "$build" = /* ]] || build="$here/$build"
given=()
[ -n "${FF_BUILD_TYPE:-}" ] && given+=(-DCMAKE_BUILD_TYPE="$FF_BUILD_TYPE")
# Split on blanks only: an argument like -DX=* must not be globbed.
read -r -a extra <<<"${FF_CMAKE_ARGS:-}"
given+=("${extra[@]}")

# The stamp records what the last configure was asked for and whether it
# finished; anything but a finished configure with these arguments
# configures again. Other arguments start from a fresh cache, or those no
# longer given would linger in it; so does another generator, which cannot
# change in place (run.sh used to configure for make).
cache="$build/CMakeCache.txt"
stamp="$build/run-sh.stamp"
want="preset $preset ${FF_BUILD_TYPE:-} ${FF_CMAKE_ARGS:-}"
last=""
[ -f "$stamp" ] && { IFS= read -r last <"$stamp" || true; }
afresh=""
if [ -f "$cache" ]; then
  if ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    afresh="it was made for another generator"
  elif [ -n "$last" ] && [ "$last" != "ok $want" ] && [ "$last" != "failed $want" ]; then
    afresh="it was configured with other arguments"
  fi
fi
tests=()
# A build directory configured for playing may have left the tests out.
if [ "$mode" = test ] && { [ -n "$afresh" ] || ! grep -qsx 'FF_TESTS_BUILT:INTERNAL=ON' "$cache"; }; then
  tests=(-DFF_TESTS=ON)
fi
if [ "$last" != "ok $want" ] || [ -n "$afresh" ] || [ ${#tests[@]} -gt 0 ]; then
  if [ -n "$afresh" ]; then
    echo "run.sh: configuring $build afresh: $afresh" >&2
    rm -rf "$cache" "$build/CMakeFiles"
  fi
  mkdir -p "$build"
  echo "failed $want" >"$stamp"
  cmake -S "$here" --preset "$preset" -B "$build" "${given[@]}" "${tests[@]}" >&2
  echo "ok $want" >"$stamp"
fi
jobs="$(nproc 2>/dev/null || echo 2)"

if [ "$mode" = test ]; then
  cmake --build "$build" -j "$jobs" >&2
  cd "$build"
  exec ctest --output-on-failure -j "$jobs" --timeout 300 --no-tests=error
fi
# Starting the game builds only the game (and the record of its checked
# content, which spares each start reading it all), so a start with nothing
# changed is quick, and says nothing of the build: ninja's glob check and its
# "no work to do" are dropped; what a real rebuild prints still shows as it
# happens.
cmake --build "$build" -j "$jobs" --target fourfold ff_content_manifest 2>&1 |
  sed -u -e '/Re-checking globbed directories/d' -e '/^ninja: no work to do\.$/d' >&2
exec "$build/fourfold" "$@"
