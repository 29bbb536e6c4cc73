#!/usr/bin/env bash
# tarnel.exe started where no WebView2 runtime is installed (Wine has none):
# it must end by itself, with exit code 101 and one line on standard error
# naming the cause, then the words a person would see in the message box
# (turned off here, as a person started it without --automation); never a
# crash or a hang.
#   no_runtime.sh RUNNER TARNEL_EXE   (RUNNER: scripts/wine-run.sh)
set -uo pipefail
runner=$1 exe=$2
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

TARNEL_TEST_NO_DIALOG=1 timeout 90 "$runner" "$exe" </dev/null >/dev/null 2>"$errors"
code=$?
line=$(grep -a 'error while running tarnel application' "$errors" | head -1)
shown=$(grep -a 'tarnel: start failure, no dialog: ' "$errors" | head -1)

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
case "$shown" in
  *"WebView2 Runtime is not installed"*"https://developer.microsoft.com/microsoft-edge/webview2/"*) ;;
  *) echo "the start failure's words for a person are not logged:" >&2; cat "$errors" >&2; status=1 ;;
esac
exit $status
