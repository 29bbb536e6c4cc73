#!/usr/bin/env bash
# make windows-package, made from a Windows build folder: the zip holds
# exactly the program, Microsoft's loader (not the tests' stand-in), the
# README and notices with a licence text for every listed part and every npm
# package the page's bundle carries; the installer is beside it with the
# build's version; tarnel.exe exports nothing, imports no function newer than
# the first Windows 10 needs, and carries its manifest, a full version
# resource and an icon in the sizes Windows uses.
#   package_test.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "package: $*" >&2; status=1; }

unset TARNEL_SIGN_CERT TARNEL_SIGN_PASSWORD_FILE
made=$("$root/scripts/windows-package.sh" "$build" 2>"$work/said") || { cat "$work/said" >&2; echo "package: windows-package.sh failed" >&2; exit 1; }
grep -q "UNSIGNED" "$work/said" || fail "an unsigned package does not say so"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=tarnel-$version-windows-x86_64
setup=$(echo "$made" | sed -n 1p) zip=$(echo "$made" | sed -n 2p)
[ "$(basename "$zip")" = "$name.zip" ] || fail "the zip is named $(basename "$zip"), not $name.zip"
[ "$(basename "$setup")" = "tarnel-$version-setup.exe" ] || fail "the installer is named $(basename "$setup")"
[ -f "$setup" ] || fail "no installer at $setup"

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
exe=$unpacked/tarnel.exe
cmp -s "$exe" "$build/tarnel.exe" || fail "tarnel.exe is not the build's"
cmp -s "$unpacked/WebView2Loader.dll" "$("$root/scripts/webview2-sdk.sh")/x64/WebView2Loader.dll" ||
  fail "WebView2Loader.dll is not the NuGet SDK's"

notices=$unpacked/THIRD-PARTY-NOTICES.txt
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  grep -qF "${line%%:*}" "$notices" || fail "the notices leave out ${line%%:*}"
done < "$root/packaging/windows/notices.txt"
for text in "Permission is hereby granted" "GNU LESSER GENERAL PUBLIC LICENSE" "ISC License" "SIL OPEN FONT LICENSE"; do
  grep -qiF "$text" "$notices" || fail "the notices lack the licence text \"$text\""
done
for package in react react-dom scheduler qrcode @fontsource/be-vietnam-pro; do
  grep -qE "^$package [0-9.]+ \(npm" "$notices" || fail "the notices leave out the bundled npm package $package"
done
grep -qi "googletest" "$notices" && fail "the notices name GoogleTest, which the program does not contain"
grep -qE "^(vite|vitest|typescript|eslint) " "$notices" && fail "the notices name a build tool the page does not carry"

readme=$unpacked/README.txt
for text in "WebView2 Runtime" "1507" "Apple Devices" "iTunes" "adb" "/PASSIVE"; do
  grep -qF "$text" "$readme" || fail "README.txt does not name $text"
done

objdump=x86_64-w64-mingw32-objdump
"$objdump" -p "$exe" > "$work/headers"
grep -q "^The Export Tables" "$work/headers" && fail "tarnel.exe exports functions"
for newer in SetProcessDpiAwarenessContext GetDpiForWindow GetDpiForSystem AdjustWindowRectExForDpi; do
  grep -qw "$newer" "$work/headers" && fail "tarnel.exe imports $newer, which older Windows 10 lacks"
done

# Resource type 24 is the manifest, 16 the version, 14 the icon group.
wrestool -x --raw -t 24 "$exe" > "$work/manifest" 2>/dev/null
grep -q "PerMonitorV2" "$work/manifest" || fail "tarnel.exe's manifest does not ask for per-monitor DPI awareness v2"
grep -q "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a" "$work/manifest" || fail "tarnel.exe's manifest does not name Windows 10"
grep -q "Microsoft.Windows.Common-Controls" "$work/manifest" || fail "tarnel.exe's manifest does not take common controls 6"
# The version resource's texts, one a line (its binary fields break them apart).
version_strings() {
  wrestool -x --raw -t 16 "$1" 2>/dev/null |
    python3 -c 'import re, sys; print(re.sub("[\x00-\x1f]+", "\n", sys.stdin.buffer.read().decode("utf-16-le", "replace")))'
}
version_strings "$exe" > "$work/version"
for key in CompanyName FileDescription FileVersion InternalName LegalCopyright OriginalFilename ProductName ProductVersion; do
  grep -qx "$key" "$work/version" || fail "tarnel.exe's version resource lacks $key"
done
grep -qx "$version" "$work/version" || fail "tarnel.exe's version resource does not hold $version"
grep -qx "Tarnel – kiểm tra máy" "$work/version" || fail "tarnel.exe's description is not the package description"
icon_sizes() {
  wrestool -x -t 14 "$1" > "$work/icon.ico" 2>/dev/null
  icotool -l "$work/icon.ico" | sed -E 's/.*--width=([0-9]+).*/\1/' | sort -n | tr '\n' ' '
}
sizes=$(icon_sizes "$exe")
[ "$sizes" = "16 24 32 48 256 " ] || fail "tarnel.exe's icon has the sizes $sizes, not 16 24 32 48 256"
sizes=$(icon_sizes "$setup")
[ "$sizes" = "16 24 32 48 256 " ] || fail "the installer's icon has the sizes $sizes, not the program's"

version_strings "$setup" > "$work/setup-version"
grep -qx "$version" "$work/setup-version" || fail "the installer's version resource does not hold $version"
grep -qx "FileVersion" "$work/setup-version" || fail "the installer's version resource lacks FileVersion"
exit $status
