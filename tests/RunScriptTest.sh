#!/usr/bin/env bash
# run.sh's own logic, with dpkg-query, cmake and ctest replaced by stubs that
# log how they were called: when it configures (with which preset, from what
# cache), how often it asks dpkg, and where the game runs.
# Usage: RunScriptTest.sh RUN_SH PRESETS
set -euo pipefail
source_script="$1"
presets="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
repo="$root/repo"
mkdir -p "$repo" "$root/bin" "$root/caller"
cp "$source_script" "$repo/run.sh"
cp "$presets" "$repo/CMakePresets.json"
calls="$root/calls"
build="$repo/build"

cat >"$root/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
echo "dpkg-query" >>"$STUB_CALLS"
for arg in "$@"; do
  case "$arg" in -*) ;; *) echo "$arg install ok installed" ;; esac
done
EOF
cat >"$root/bin/cmake" <<'EOF'
#!/usr/bin/env bash
echo "cmake $*" >>"$STUB_CALLS"
case " $* " in *" --build "*)
  # What ninja prints: its glob check, then the work or that there is none.
  echo "[0/2] Re-checking globbed directories..."
  if [ -n "${STUB_REBUILD:-}" ]; then
    echo "[1/2] Building CXX object src/app/main.cpp.o"
    echo "[2/2] Linking CXX executable fourfold"
  else
    echo "ninja: no work to do."
  fi
  [ -n "${STUB_BUILD_FAIL:-}" ] && { echo "FAILED: src/app/main.cpp.o" >&2; exit 1; }
  exit 0 ;;
esac
[ -n "${STUB_CMAKE_FAIL:-}" ] && exit 1
while [ $# -gt 0 ]; do [ "$1" = -B ] && dir="$2"; shift; done
mkdir -p "$dir/CMakeFiles"
printf 'CMAKE_GENERATOR:INTERNAL=Ninja\nFF_TESTS_BUILT:INTERNAL=ON\n' >"$dir/CMakeCache.txt"
printf '#!/usr/bin/env bash\necho "cwd=$(pwd)"\nprintf "arg=%%s\\n" "$@"\n' >"$dir/fourfold"
chmod +x "$dir/fourfold"
EOF
cat >"$root/bin/ctest" <<'EOF'
#!/usr/bin/env bash
echo "ctest $* in $(pwd)" >>"$STUB_CALLS"
EOF
chmod +x "$root/bin/"*
export PATH="$root/bin:$PATH" STUB_CALLS="$calls"
unset FF_PRESET FF_BUILD_DIR FF_BUILD_TYPE FF_CMAKE_ARGS

passed=0 failures=0
check() { # DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then
    echo "ok: $what"
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
configures() { grep -c -- "--preset" "$calls" || true; }
# The generator a configure preset of the repository names.
generator_of() {
  tr -d '\n' <"$repo/CMakePresets.json" | grep -o "\"name\": \"$1\",[^}]*\"generator\": \"[^\"]*\"" |
    sed 's/.*"generator": "//; s/"$//'
}
# Runs run.sh from another directory; its status is in $status.
run() {
  : >"$calls"
  status=0
  (cd "$root/caller" && "$repo/run.sh" "$@" 2>"$root/err") || status=$?
}

run --headless --script my.txt --data-dir=./data >"$root/out"
out="$(cat "$root/out")"
check "the game runs in the caller's directory" grep -qx "cwd=$root/caller" <<<"$out"
check "its arguments arrive as given" \
  test "$(grep '^arg=' <<<"$out")" = "$(printf 'arg=%s\n' --headless --script my.txt --data-dir=./data)"
check "a first start configures once, with the release preset" \
  test "$(configures)" = 1 -a "$(grep -cE -- "--preset release -B $build( |$)" "$calls")" = 1
check "... which builds with Ninja" test "$(generator_of release)" = Ninja
check "one dpkg-query call answers for every package" test "$(grep -c dpkg-query "$calls")" = 1

run >/dev/null
check "a start with nothing changed does not configure" test "$(configures)" = 0
check "... and prints nothing of the build" test ! -s "$root/err"

STUB_REBUILD=1 run >/dev/null
check "a start that rebuilds shows what was built" grep -q "Linking CXX executable fourfold" "$root/err"
check "... without the glob check" sh -c "! grep -q Re-checking '$root/err'"

STUB_BUILD_FAIL=1 STUB_REBUILD=1 run >"$root/out"
check "a failed build stops run.sh before the game" test "$status" != 0 -a ! -s "$root/out"
check "... showing why" grep -q "FAILED: src/app/main.cpp.o" "$root/err"

STUB_CMAKE_FAIL=1 FF_CMAKE_ARGS="-DFF_WERROR=ON" run >/dev/null
check "a failed configure stops run.sh" test "$status" != 0
FF_CMAKE_ARGS="-DFF_WERROR=ON" run >/dev/null
check "after a failed configure the next start configures again" test "$(configures)" = 1
check "the arguments reach cmake" grep -q -- "-DFF_WERROR=ON" "$calls"
FF_CMAKE_ARGS="-DFF_WERROR=ON" run >/dev/null
check "once it succeeded, it does not configure again" test "$(configures)" = 0

mkdir -p "$build/CMakeFiles" && touch "$build/CMakeFiles/kept"
FF_CMAKE_ARGS="-DFF_SANITIZE=ON *" run >/dev/null
check "other arguments configure again" test "$(configures)" = 1
check "... from a fresh cache" test ! -e "$build/CMakeFiles/kept"
check "... with the arguments unglobbed" grep -q -- "-DFF_SANITIZE=ON \*" "$calls"

printf 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles\n' >"$build/CMakeCache.txt"
mkdir -p "$build/CMakeFiles" && touch "$build/CMakeFiles/kept"
FF_CMAKE_ARGS="-DFF_SANITIZE=ON *" run >/dev/null
check "a build directory made for make is configured afresh for Ninja" \
  test "$(configures)" = 1 -a ! -e "$build/CMakeFiles/kept"
check "... saying so" grep -q "configuring $build afresh" "$root/err"

printf 'CMAKE_GENERATOR:INTERNAL=Ninja\nFF_TESTS_BUILT:INTERNAL=OFF\n' >"$build/CMakeCache.txt"
FF_CMAKE_ARGS="-DFF_SANITIZE=ON *" run test >/dev/null
check "a build directory without the tests is configured with them for run.sh test" grep -q -- "-DFF_TESTS=ON" "$calls"
check "run.sh test runs ctest in the build directory" grep -q "^ctest .* in $build$" "$calls"

FF_PRESET=asan run test >/dev/null
check "another preset configures with it, in its own build directory" \
  grep -qE -- "--preset asan -B $repo/build-asan( |$)" "$calls"
check "... and runs its tests there" grep -q "^ctest .* in $repo/build-asan$" "$calls"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
