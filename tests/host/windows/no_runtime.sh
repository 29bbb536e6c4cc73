#!/usr/bin/env bash
# tarnel.exe started where no WebView2 runtime is installed (Wine has none):
# it must end by itself, with exit code 101 and one line on standard error
# naming the cause; never a crash, a dialog or a hang.
#   no_runtime.sh RUNNER TARNEL_EXE   (RUNNER: scripts/wine-run.sh)
set -uo pipefail
runner=$1 exe=$2
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

timeout 90 "$runner" "$exe" </dev/null >/dev/null 2>"$errors"
code=$?
line=$(grep -a 'error while running tarnel application' "$errors" | head -1)

status=0
if [ "$code" -eq 124 ]; then
  echo "tarnel.exe did not end within 90 s" >&2
  status=1
elif [ "$code" -ne 101 ]; then
  echo "tarnel.exe ended with $code, not 101" >&2
  status=1
fi
case "$line" in
  *"no WebView2 runtime is installed"*) ;;
  *) echo "standard error does not name the missing runtime:" >&2; cat "$errors" >&2; status=1 ;;
esac
exit $status
