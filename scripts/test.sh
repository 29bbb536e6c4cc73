#!/usr/bin/env bash
# Every suite: native (ctest and the fuzz targets, on the sanitizer build),
# the Windows build's tests under Wine, front-end logic, browser pages and the
# real window; ends with each stage's wall time and one line adding them all
# up. JOBS (default: the cores this process may use) compilers, tests or fuzz
# targets run at once.
set -uo pipefail
cd "$(dirname "$0")/.."
export JOBS=${JOBS:-$(nproc)}
results=build/results
rm -rf "$results"
mkdir -p "$results"
status=0
fail() { echo "$1" > "$results/$2.crashed"; status=1; }

# stage NAME COMMAND...: runs it and keeps its wall time for the summary.
stage() {
  local name=$1 start=$SECONDS rc
  shift
  "$@"
  rc=$?
  echo "$name: $((SECONDS - start)) s"
  printf '%s\t%s\n' "$name" "$((SECONDS - start))" >>"$results/times.tsv"
  return $rc
}

# Only the bundle: the types are checked once, with the tests' own, by lint_and_types.
frontend_build() { (cd frontend && npx vite build) || fail "front-end build failed" frontend-build; }
dev_build() {
  cmake --preset dev >/dev/null && cmake --build --preset dev -j "$JOBS" && return
  fail "native dev build failed" native-build
  return 1
}
dev_ctest() {
  ASAN_OPTIONS=detect_leaks=0 ctest --preset dev -j "$JOBS" --output-junit "$PWD/$results/ctest.xml" || status=1
}
release_build() {
  cmake --preset release >/dev/null && cmake --build --preset release -j "$JOBS" || fail "release build failed" release-build
}

windows_libs() {
  scripts/windows-libs.sh && return
  fail "building the Windows libraries failed" windows-libs
  return 1
}
windows_build() {
  cmake --preset windows-test >/dev/null && cmake --build --preset windows-test -j "$JOBS" && return
  fail "Windows test build failed" windows-build
  return 1
}
# The Windows build's tests under Wine, in a prefix of the build folder with
# one wineserver for the whole run; Wine's own messages go to a log.
windows_tests() {
  local build=build/windows-test
  local -x WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >"$build/wineboot.log" 2>&1 || { fail "making the Wine prefix failed, see $build/wineboot.log" wine-prefix; return; }
  fi
  # No display here: the window's tests draw through Wine's null graphics driver.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$build/wineboot.log" 2>&1
  # The desktop process already started took the old driver; a new server starts it anew.
  wineserver -k
  # Wine's own services start with the first program; started here, they hold
  # no test's output open.
  wineserver -p
  wineboot >>"$build/wineboot.log" 2>&1
  ctest --preset windows-test -j "$JOBS" --output-junit "$PWD/$results/ctest-windows.xml" 2>>"$build/wine.log" || status=1
  wineserver -k
  [ -f "$results/ctest-windows.xml" ] || fail "the Windows tests wrote no results" windows-tests
}

# A few seconds of each fuzz target on its seeds; the targets were built with
# the tests, in the dev tree.
fuzz_smoke() {
  scripts/fuzz.sh --smoke || status=1
  [ -f "$results/fuzz.xml" ] || fail "the fuzz smoke run wrote no results" fuzz
}

lint_and_types() { (cd frontend && npx eslint . && npx tsc -b) || fail "front-end lint or type check failed" frontend-lint; }
vitest() {
  local config=$1 name=$2
  [ -f "frontend/$config" ] || return 0
  (cd frontend && npx vitest run --config "$config" --maxWorkers="$JOBS" --reporter=default \
      --reporter=junit --outputFile.junit="../$results/$name.xml") || status=1
  [ -f "$results/$name.xml" ] || fail "$name wrote no results" "$name"
}
window_tests() {
  [ -x build/release/tarnel ] || return 0
  TARNEL_EXE=build/release/tarnel node --test --test-concurrency="$JOBS" \
    --test-reporter=spec --test-reporter-destination=stdout \
    --test-reporter=junit --test-reporter-destination="$results/window.xml" tests/host/e2e/ || status=1
  [ -f "$results/window.xml" ] || fail "window tests wrote no results" window
}

stage "front-end build" frontend_build
stage "native dev build" dev_build && stage "dev ctest" dev_ctest
stage "release build" release_build
stage "Windows libs" windows_libs && stage "Windows build" windows_build && stage "Windows tests" windows_tests
stage "fuzz smoke" fuzz_smoke
stage "lint+types" lint_and_types
stage unit vitest vitest.config.ts unit
stage browser vitest vitest.browser.config.ts browser
stage window window_tests

node scripts/summary.mjs "$results" || status=1
exit $status
