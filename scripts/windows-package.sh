#!/usr/bin/env bash
# The download a shop takes: tarnel-<version>-windows-x86_64.zip in the
# Windows build folder, holding tarnel.exe, Microsoft's WebView2Loader.dll,
# README.txt and THIRD-PARTY-NOTICES.txt (from packaging/windows/notices.txt).
#   windows-package.sh [BUILD_DIR]   (default build/windows; prints the zip's path)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
fail() { echo "windows-package: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ -n "$version" ] || fail "no configured build in $build (make windows)"
[ -f "$build/tarnel.exe" ] || fail "$build/tarnel.exe is missing (make windows)"
sdk=$(scripts/webview2-sdk.sh)
loader=$sdk/x64/WebView2Loader.dll

name=tarnel-$version-windows-x86_64
stage=$build/package/$name
rm -rf "$build/package"
mkdir -p "$stage"
cp "$build/tarnel.exe" "$loader" "$stage/"

# Windows' own tools show CRLF text best.
crlf() { sed 's/\r$//; s/$/\r/'; }
crlf < packaging/windows/README.txt > "$stage/README.txt"

{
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
    echo
    echo "------------------------------------------------------------------------"
    echo "$component$from"
    echo "------------------------------------------------------------------------"
    echo
    cat "$file"
  done < packaging/windows/notices.txt
} | crlf > "$stage/THIRD-PARTY-NOTICES.txt"

zip=$build/$name.zip
rm -f "$zip"
(cd "$build/package" && python3 -m zipfile -c "../$name.zip" "$name")
rm -rf "$build/package"
echo "$zip"
