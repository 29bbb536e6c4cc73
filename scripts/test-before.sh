#!/usr/bin/env bash
# Every suite: native (ctest on the sanitizer build), the Windows build's tests
# under Wine, front-end logic, browser pages and the real window; ends with
# one line adding them all up.
set -uo pipefail
cd "$(dirname "$0")/.."
results=build/results
rm -rf "$results"
mkdir -p "$results"
status=0
fail() { echo "$1" > "$results/$2.crashed"; status=1; }
T0=$SECONDS; mark() { echo "STAGE $1: $((SECONDS - T0)) s" | tee -a /tmp/testrun/before-times.txt; T0=$SECONDS; }

scripts/check-includes.sh || fail "an include runs against the layers" include-check
mark "include check"
(cd frontend && npm run --silent build) || fail "front-end build failed" frontend-build
mark "front-end build"

if cmake --preset dev >/dev/null && cmake --build --preset dev; then
  mark "native dev build"
  ASAN_OPTIONS=detect_leaks=0 ctest --preset dev --output-junit "$PWD/$results/ctest.xml" || status=1
  mark "dev ctest"
else
  fail "native dev build failed" native-build
fi

cmake --preset release >/dev/null && cmake --build --preset release || fail "release build failed" release-build
mark "release build"

# The Windows build's tests under Wine, in a prefix of the build folder with
# one wineserver for the whole run; Wine's own messages go to a log.
windows_tests() {
  local build=build/windows-test
  scripts/windows-libs.sh || { fail "building the Windows libraries failed" windows-libs; return; }
  mark "Windows libs"
  if ! { cmake --preset windows-test >/dev/null && cmake --build --preset windows-test; }; then
    fail "Windows test build failed" windows-build
    return
  fi
  mark "Windows build"
  local -x WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >"$build/wineboot.log" 2>&1 || { fail "making the Wine prefix failed, see $build/wineboot.log" wine-prefix; return; }
  fi
  # No display here: the window's tests draw through Wine's null graphics driver.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$build/wineboot.log" 2>&1
  # The desktop process already started took the old driver; a new server starts it anew.
  wineserver -k
  local pending
  pending=$(grep -v '^#' tests/windows-pending.txt | awk 'NF { printf "%s%s", sep, $1; sep = "|" }')
  # Wine's own services start with the first program; started here, they hold
  # no test's output open.
  wineserver -p
  wineboot >>"$build/wineboot.log" 2>&1
  ctest --preset windows-test ${pending:+-E "^windows\.($pending)\$"} \
    --output-junit "$PWD/$results/ctest-windows.xml" 2>>"$build/wine.log" || status=1
  wineserver -k
  [ -f "$results/ctest-windows.xml" ] || fail "the Windows tests wrote no results" windows-tests
  mark "Windows tests"
}
started=$SECONDS
windows_tests
echo "Windows tests under Wine: $((SECONDS - started)) s"

# A few seconds of each fuzz target on its seeds.
scripts/fuzz.sh --smoke || status=1
[ -f "$results/fuzz.xml" ] || fail "the fuzz smoke run wrote no results" fuzz
mark "fuzz smoke"

vitest() {
  local config=$1 name=$2
  [ -f "frontend/$config" ] || return 0
  (cd frontend && npx vitest run --config "$config" --reporter=default \
      --reporter=junit --outputFile.junit="../$results/$name.xml") || status=1
  [ -f "$results/$name.xml" ] || fail "$name wrote no results" "$name"
}
(cd frontend && npx eslint . && npx tsc -b) || fail "front-end lint or type check failed" frontend-lint
mark "lint+types"

vitest vitest.config.ts unit
mark unit
vitest vitest.browser.config.ts browser
mark browser

if [ -x build/release/tarnel ]; then
  TARNEL_EXE=build/release/tarnel node --test --test-reporter=spec --test-reporter-destination=stdout \
    --test-reporter=junit --test-reporter-destination="$results/window.xml" tests/host/e2e/ || status=1
  [ -f "$results/window.xml" ] || fail "window tests wrote no results" window
fi
mark window

node scripts/summary.mjs "$results" || status=1
exit $status
