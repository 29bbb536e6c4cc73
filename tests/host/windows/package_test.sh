#!/usr/bin/env bash
# make windows-package's zip, made from a Windows build folder: unpacked, it
# holds exactly the program, Microsoft's loader (not the tests' stand-in),
# the README and a notice with a licence text for every listed part.
#   package_test.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "package: $*" >&2; status=1; }

zip=$("$root/scripts/windows-package.sh" "$build") || { echo "package: windows-package.sh failed" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=tarnel-$version-windows-x86_64
[ "$(basename "$zip")" = "$name.zip" ] || fail "the zip is named $(basename "$zip"), not $name.zip"

python3 - "$zip" "$work" <<'PY' > "$work/list" || fail "the zip cannot be read"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    z.extractall(sys.argv[2])
    for n in sorted(z.namelist()):
        if not n.endswith("/"):
            print(n)
PY
expected=$(printf '%s\n' "$name/README.txt" "$name/THIRD-PARTY-NOTICES.txt" "$name/WebView2Loader.dll" "$name/tarnel.exe")
[ "$(cat "$work/list")" = "$expected" ] || fail "the zip holds:
$(cat "$work/list")
not:
$expected"

unpacked=$work/$name
cmp -s "$unpacked/tarnel.exe" "$build/tarnel.exe" || fail "tarnel.exe is not the build's"
cmp -s "$unpacked/WebView2Loader.dll" "$("$root/scripts/webview2-sdk.sh")/x64/WebView2Loader.dll" ||
  fail "WebView2Loader.dll is not the NuGet SDK's"
notices=$unpacked/THIRD-PARTY-NOTICES.txt
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  grep -qF "${line%%:*}" "$notices" || fail "the notices leave out ${line%%:*}"
done < "$root/packaging/windows/notices.txt"
for text in "Permission is hereby granted" "GNU LESSER GENERAL PUBLIC LICENSE" "ISC License"; do
  grep -qF "$text" "$notices" || fail "the notices lack the licence text \"$text\""
done
grep -qi "googletest" "$notices" && fail "the notices name GoogleTest, which the program does not contain"
grep -q "WebView2 Runtime" "$unpacked/README.txt" || fail "the README does not name the WebView2 runtime"
exit $status
