#!/usr/bin/env bash
# scripts/check-includes.py on small trees: each case writes one file with
# one include into a tree of three layers and expects the check to pass or
# fail. Usage: check_includes_test.sh PYTHON SCRIPT
set -uo pipefail
python=$1 script=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# case EXPECTED FILE INCLUDE-LINE
case_of() {
  local expected=$1 file=$2 line=$3 rc=0
  rm -rf "$tree/src"
  mkdir -p "$tree/src/json" "$tree/src/core/sub" "$tree/src/inspect" "$tree/src/usb"
  printf 'json:\ncore: json\nusb: core\ninspect: core usb\n' >"$tree/src/layers.txt"
  touch "$tree/src/json/text.h" "$tree/src/core/args.h" "$tree/src/core/sub/part.h" "$tree/src/inspect/device_info.h"
  printf '%s\n' "$line" >"$tree/src/$file"
  "$python" "$script" --root "$tree" 2>"$tree/err" || rc=$?
  if { [ "$expected" = pass ] && [ $rc -ne 0 ]; } || { [ "$expected" = fail ] && [ $rc -eq 0 ]; }; then
    echo "FAIL: $file with '$line' should $expected; the check said: $(cat "$tree/err")"
    failures=$((failures + 1))
  fi
}

case_of fail core/args.cpp '#include "inspect/device_info.h"'
case_of fail core/args.cpp '#include <inspect/device_info.h>'
case_of fail core/args.cpp '#  include   <inspect/device_info.h>'
case_of fail core/args.cpp '#include "../inspect/device_info.h"'
case_of fail core/sub/part.cpp '#include "../../inspect/device_info.h"'
case_of fail core/args.cpp '#include "./../inspect/missing.h"'
case_of fail json/text.cpp '#include "../core/args.h"'
case_of fail usb/speed.cpp '#include <inspect/device_info.h>'
case_of fail inspect/x.cpp '#include <unistd.h>'
case_of pass inspect/x.cpp '#include "usb/speed.h"'
case_of pass inspect/x.cpp '#include "../json/text.h"'
case_of pass core/args.cpp '#include "args.h"'
case_of pass core/sub/part.cpp '#include "../args.h"'
case_of pass core/args.cpp '#include <json/text.h>'
case_of pass core/args.cpp '#include <nlohmann/json.hpp>'
case_of pass core/args.cpp '#include <string>'

[ $failures -eq 0 ] && echo "every case as expected"
exit $((failures > 0))
