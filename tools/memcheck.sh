#!/usr/bin/env bash
# The whole game under the memory checkers: the game walker (tools/game_walker.cpp)
# tours every screen and popup and plays every level, once in the sanitizer
# build (AddressSanitizer + UndefinedBehaviorSanitizer, leaks counted) and once
# under valgrind's memcheck in the plain build. Any report fails the run.
#
#   tools/memcheck.sh [--episodes N] [--asan-only | --valgrind-only]
#
# Build directories (made and built when needed, relative to the repository):
# FF_BUILD_DIR (default build, RelWithDebInfo, for valgrind) and
# FF_ASAN_BUILD_DIR (default build-asan). Reports and logs go to
# FF_MEMCHECK_OUT (default /tmp/fourfold-memcheck). Needs valgrind for its
# second half (apt-get install valgrind).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
episodes=12
runs=(asan valgrind)
while [ $# -gt 0 ]; do
  case "$1" in
    --episodes) episodes="$2"; shift 2 ;;
    --asan-only) runs=(asan); shift ;;
    --valgrind-only) runs=(valgrind); shift ;;
    *) echo "usage: tools/memcheck.sh [--episodes N] [--asan-only | --valgrind-only]" >&2; exit 2 ;;
  esac
done
abs() { [[ "$1" = /* ]] && echo "$1" || echo "$here/$1"; }
plain="$(abs "${FF_BUILD_DIR:-build}")"
asan="$(abs "${FF_ASAN_BUILD_DIR:-build-asan}")"
out="${FF_MEMCHECK_OUT:-/tmp/fourfold-memcheck}"
rm -rf "$out"
mkdir -p "$out"

# Configures a build directory that has none yet, as its preset of
# CMakePresets.json says, then builds the game, its assets and the walker.
build() { # DIR PRESET
  local dir="$1" preset="$2"
  [ -f "$dir/CMakeCache.txt" ] || cmake -S "$here" --preset "$preset" -B "$dir" >"$out/configure-$(basename "$dir").log"
  ninja -C "$dir" -j"${FF_JOBS:-4}" fourfold game_walker ff_assets ff_pictures ff_sounds >"$out/build-$(basename "$dir").log"
}

status=0
walk() { # NAME BUILD-DIR COMMAND...: the walk, its summary line kept
  local name="$1" dir="$2"; shift 2
  local start=$SECONDS
  if "$dir/tools/game_walker" --episodes "$episodes" --data-dir "$out/data-$name" --shots "$out/shots-$name" \
       --riddles "$dir/assets/Riddles/riddles-en.json" -- "$@" >"$out/walk-$name.json" 2>"$out/walk-$name.stderr"; then
    :
  else
    status=1
  fi
  echo "$name: $(tail -n 1 "$out/walk-$name.json") in $((SECONDS - start)) s"
}

for run in "${runs[@]}"; do
  case "$run" in
  asan)
    build "$asan" asan
    # Each process writes its reports to asan.PID; none may be written.
    ASAN_OPTIONS="detect_leaks=1:log_path=$out/asan" \
    LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=1" \
    UBSAN_OPTIONS="print_stacktrace=1:log_path=$out/asan" \
      walk asan "$asan" "$asan/fourfold"
    reports=$(cat "$out"/asan.* 2>/dev/null | grep -c -E '^(==[0-9]+==ERROR|SUMMARY: )' || true)
    echo "asan: $reports sanitizer reports$( [ "$reports" = 0 ] || echo " (in $out/asan.*)")"
    [ "$reports" = 0 ] || status=1
    ;;
  valgrind)
    command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
    build "$plain" release
    walk valgrind "$plain" valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
      --error-exitcode=99 --num-callers=40 --suppressions="$here/tools/valgrind.supp" \
      --log-file="$out/valgrind.%p.log" "$plain/fourfold"
    for log in "$out"/valgrind.*.log; do
      echo "valgrind $(basename "$log"): $(grep -h 'ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== //');" \
           "$(grep -h -E '(definitely|indirectly|possibly) lost|^==[0-9]+== +suppressed:' "$log" | sed 's/^==[0-9]*== *//' | tr '\n' ';')"
      grep -q 'ERROR SUMMARY: 0 errors' "$log" || status=1
    done
    ;;
  esac
done
[ "$status" = 0 ] && echo "memcheck: clean" || echo "memcheck: FAILED (logs in $out)"
exit "$status"
