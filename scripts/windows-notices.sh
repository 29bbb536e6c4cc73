#!/usr/bin/env bash
# THIRD-PARTY-NOTICES.txt of the Windows package, on standard output: every
# part of packaging/windows/notices.txt (what tarnel.exe links and its
# folder holds) and every npm package whose code or files the front end's
# bundle carries (BUNDLED, written by the front end's build), each with its
# licence text.
#   windows-notices.sh BUNDLED
set -euo pipefail
cd "$(dirname "$0")/.."
bundled=$1
fail() { echo "windows-notices: $*" >&2; exit 1; }

section() {
  echo
  echo "------------------------------------------------------------------------"
  echo "$1"
  echo "------------------------------------------------------------------------"
  echo
}

echo "Third-party notices"
echo "==================="
echo
echo "Tarnel contains the following parts of other authors, under their licences below."
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  component=${line%%:*}
  pattern=$(echo "${line#*:}" | sed 's/^ *//')
  # shellcheck disable=SC2086
  file=$(ls -d $pattern 2>/dev/null | sort | tail -1)
  [ -f "$file" ] || fail "no licence text for $component at $pattern"
  from=""
  case "$pattern" in
    *'*'*) prefix=${pattern%%\**}; rest=${file#"$prefix"}; rest=${rest%%/*}; from=" ${rest##*-}" ;;
  esac
  section "$component$from"
  cat "$file"
done < packaging/windows/notices.txt

echo
echo "The page Tarnel shows is built into tarnel.exe with these npm packages:"
python3 - "$bundled" <<'PY'
import json, sys
packages = json.load(open(sys.argv[1], encoding="utf-8"))
for p in packages:
    if not p["licenseText"].strip():
        sys.exit(f"windows-notices: the bundled package {p['name']} has no licence text")
    print()
    print("-" * 72)
    print(f"{p['name']} {p['version']} (npm; {p['license']})")
    print("-" * 72)
    print()
    print(p["licenseText"].rstrip("\n"))
PY
