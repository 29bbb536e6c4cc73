#!/usr/bin/env bash
# Runs a Windows program under Wine in the test build's own prefix, quietly;
# scripts/test.sh keeps one wineserver for the whole run.
here="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/build/windows-test/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko set-up dialogs: nothing here needs them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
