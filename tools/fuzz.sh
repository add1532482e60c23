#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (installing what is missing) and
# runs each of them, at most four at once.
#   tools/fuzz.sh [--runs N | --seconds S] [TARGET...]
# --runs N      each target runs N inputs (-runs=N)
# --seconds S   each target runs for S seconds (-max_total_time=S; the default, 10)
# TARGET        fuzz_script_line, fuzz_level_json, ...; all of them when none is named
# FF_FUZZ_BUILD_DIR (default build-fuzz/ in the repository), FF_FUZZ_JOBS (targets
# at once, default 4) and FF_JOBS (ninja's jobs, default ninja's own) change the run.
# Each target's corpus grows in <build>/fuzz/corpus/<target>; its log is
# <build>/fuzz/logs/<target>.log, and the last lines of each are printed.
# A target that finds a fault leaves the input in <build>/fuzz/findings/ and
# the script exits 1.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

limit=(-max_total_time=10)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    -h|--help) sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

packages=(clang libclang-rt-dev cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev libicu-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -qx 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "fuzz.sh: installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2 || true
    apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
  else
    echo "fuzz.sh: missing packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

build="${FF_FUZZ_BUILD_DIR:-build-fuzz}"
[[ "$build" = /* ]] || build="$here/$build"
if [ ! -f "$build/build.ninja" ]; then
  # The fuzz preset of CMakePresets.json: clang, FF_FUZZ, warnings as errors.
  cmake -S "$here" --preset fuzz -B "$build" >/dev/null
fi
ninja -C "$build" ${FF_JOBS:+-j "$FF_JOBS"} fuzz_targets >/dev/null

out="$build/fuzz"
# The slowest first, so the last to finish is a quick one.
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_level_json fuzz_string_table fuzz_notifications fuzz_script_line
  fuzz_riddles fuzz_language_list fuzz_remote_config)
mkdir -p "$out/logs" "$out/findings"

run_one() {
  local t="$1" corpus="$out/corpus/$1" len=4096
  # A script line is short; a whole shipped file is no better an input than
  # its first few kilobytes, and shorter inputs run faster.
  [ "$t" = fuzz_script_line ] && len=512
  mkdir -p "$corpus"
  # -close_fd_mask=3: the game's own lines about bad files stay out of the
  # log; the sanitizers' reports still reach it. No allocation stacks
  # (malloc_context_size=0) more than doubles the speed; a finding is run
  # again with them: "$out/$t" FINDING.
  if ASAN_OPTIONS=detect_leaks=1:malloc_context_size=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "$out/$t" "${limit[@]}" -max_len="$len" -close_fd_mask=3 -print_final_stats=1 -dict="$out/$t.dict" \
      -artifact_prefix="$out/findings/$t-" "$corpus" "$out/seeds/$t" >"$out/logs/$t.log" 2>&1; then
    echo "$t: ok"
  else
    echo "$t: FAILED (see $out/logs/$t.log)"
  fi
}

jobs="${FF_FUZZ_JOBS:-4}"
running=0
for t in "${targets[@]}"; do
  [ -x "$out/$t" ] || { echo "fuzz.sh: no target $t" >&2; exit 2; }
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=0
passed=0
for t in "${targets[@]}"; do
  log="$out/logs/$t.log"
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
  time_line=$(grep -E '^stat::' "$log" | tr '\n' ' ' || true)
  echo "$t: ${done_line:-no DONE line} corpus files: $(find "$out/corpus/$t" -type f | wc -l)"
  [ -n "$time_line" ] && echo "  $time_line"
  if grep -qE '^Done [0-9]+ runs' "$log"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    tail -30 "$log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
