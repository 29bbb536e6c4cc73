#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz and runs them.
#   scripts/fuzz.sh [NAME...]        each for FUZZ_SECONDS (180), built
#                                    optimised (preset fuzz); what they find
#                                    new is kept in build/fuzz/corpus/NAME
#   scripts/fuzz.sh --smoke [NAME...] each for FUZZ_SMOKE_SECONDS (5) on its
#                                    seeds, from the sanitizer build the tests
#                                    use (preset dev); a JUnit report in
#                                    build/results/fuzz.xml
# JOBS compilers, then JOBS targets, at once (the cores this process may use).
# A crash is left in build/fuzz/artifacts/NAME/; reproduce it with
# build/fuzz/fuzzers/NAME FILE (build/dev/fuzzers/NAME after --smoke).
set -uo pipefail
cd "$(dirname "$0")/.."

smoke=0
if [ "${1:-}" = "--smoke" ]; then
  smoke=1
  shift
fi
seconds=${FUZZ_SECONDS:-180}
((smoke)) && seconds=${FUZZ_SMOKE_SECONDS:-5}
parallel=${JOBS:-$(nproc)}
results=${FUZZ_RESULTS:-build/results}
preset=fuzz
((smoke)) && preset=dev
bin=build/$preset/fuzzers
seeds=tests/fuzz/corpus

targets=("$@")
if ((${#targets[@]} == 0)); then
  for d in "$seeds"/*/; do targets+=("$(basename "$d")"); done
fi

built=1
if ! { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$parallel" --target tarnel_fuzzers; }; then
  echo "fuzz: the build failed" >&2
  built=0
fi

logs=build/fuzz/logs
rm -rf "$logs"
mkdir -p "$logs"

run_one() {
  local name=$1 work
  if ((smoke)); then
    work=build/fuzz/smoke/$name
    rm -rf "$work"
  else
    work=build/fuzz/corpus/$name
  fi
  mkdir -p "$work" "build/fuzz/artifacts/$name"
  local start=$SECONDS
  "$bin/$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$name/" "$work" "$seeds/$name" >"$logs/$name.log" 2>&1
  local rc=$?
  echo "$rc $((SECONDS - start))" >"$logs/$name.rc"
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
  echo "fuzz: $name: exit $rc, ${runs:-0} runs in $((SECONDS - start)) s"
}

if ((built)); then
  for name in "${targets[@]}"; do
    if [ ! -x "$bin/$name" ]; then
      echo "no program $bin/$name" >"$logs/$name.log"
      echo "127 0" >"$logs/$name.rc"
      continue
    fi
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
    run_one "$name" &
  done
  wait
fi

xml_escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' | tr -d '\000-\010\013\014\016-\037'; }

status=0
cases=""
for name in "${targets[@]}"; do
  read -r rc took <"$logs/$name.rc" 2>/dev/null || { rc=1; took=0; echo "not run: the build failed" >"$logs/$name.log"; }
  if [ "$rc" = 0 ]; then
    cases+="  <testcase classname=\"fuzz\" name=\"$name\" time=\"$took\"/>"$'\n'
  else
    status=1
    echo "fuzz: $name failed (exit $rc); log: $logs/$name.log" >&2
    detail=$(grep -E 'ERROR|SUMMARY|broken|runtime error|what\(\)|Test unit written|^    #[0-9]' "$logs/$name.log" | head -40 | xml_escape)
    [ -n "$detail" ] || detail=$(tail -20 "$logs/$name.log" | xml_escape)
    cases+="  <testcase classname=\"fuzz\" name=\"$name\" time=\"$took\"><failure message=\"exit $rc\">$detail</failure></testcase>"$'\n'
  fi
done

if ((smoke)); then
  mkdir -p "$results"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites><testsuite name=\"fuzz\" tests=\"${#targets[@]}\">"
    printf '%s' "$cases"
    echo '</testsuite></testsuites>'
  } >"$results/fuzz.xml"
fi
exit $status
