#!/usr/bin/env bash
# Builds fourfold (installing what is missing) and starts it, or runs every test.
#   ./run.sh [GAME ARGS...]   build, then start build/fourfold with the arguments
#   ./run.sh test             build, then run every test through ctest
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev libicu-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-color-emoji)
[ "${1:-}" = "test" ] && packages+=(xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "run.sh: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2 || true
    apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
  else
    echo "run.sh: missing packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build="${FF_BUILD_DIR:-build}"
type="${FF_BUILD_TYPE:-RelWithDebInfo}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$type" ${FF_CMAKE_ARGS:-} >&2
fi
jobs="$(nproc 2>/dev/null || echo 2)"

if [ "${1:-}" = "test" ]; then
  cmake --build "$build" -j "$jobs" >&2
  cd "$build"
  exec ctest --output-on-failure -j "$jobs" --timeout 300
fi
# Starting the game builds only the game, so a start with nothing changed is quick.
cmake --build "$build" -j "$jobs" --target fourfold >&2
exec "$build/fourfold" "$@"
