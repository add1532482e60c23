#!/usr/bin/env bash
# Builds fourfold (installing what is missing) and starts it, or runs every test.
#   ./run.sh [GAME ARGS...]   build, then start build/fourfold with the arguments
#   ./run.sh test             build, then run every test through ctest
# The game runs in the directory run.sh was called from, so paths among its
# arguments (--script my.txt, --data-dir ./data) mean what the caller meant.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mode=play
[ "${1:-}" = "test" ] && mode=test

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

# A relative build directory is taken from the repository, wherever run.sh
# is called from.
build="${FF_BUILD_DIR:-build}"
[[ "$build" = /* ]] || build="$here/$build"
type="${FF_BUILD_TYPE:-RelWithDebInfo}"
# Split on blanks only: an argument like -DX=* must not be globbed.
read -r -a extra <<<"${FF_CMAKE_ARGS:-}"

# The stamp records what the last configure was asked for and whether it
# finished; anything but a finished configure with these arguments
# configures again. Other arguments start from a fresh cache, or those no
# longer given would linger in it; so does another generator, which cannot
# change in place (run.sh used to configure for make).
cache="$build/CMakeCache.txt"
stamp="$build/run-sh.stamp"
want="Ninja $type ${FF_CMAKE_ARGS:-}"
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
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${extra[@]}" "${tests[@]}" >&2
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
