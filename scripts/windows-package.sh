#!/usr/bin/env bash
# What a shop downloads, in the Windows build folder:
#   tarnel-<version>-setup.exe            the installer (NSIS, packaging/windows/installer.nsi)
#   tarnel-<version>-windows-x86_64.zip   the folder for a USB stick
# Both hold tarnel.exe, Microsoft's WebView2Loader.dll, README.txt and
# THIRD-PARTY-NOTICES.txt (packaging/windows/notices.txt and the npm packages
# the front end's bundle carries). With TARNEL_SIGN_CERT and
# TARNEL_SIGN_PASSWORD_FILE set, tarnel.exe, the uninstaller and the
# installer are signed (scripts/authenticode-sign.sh); without, it says so.
#   windows-package.sh [BUILD_DIR [OUT_DIR]]   (default build/windows, and
#   the build folder for OUT_DIR; prints the installer's and the zip's paths)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
out=${2:-$build}
fail() { echo "windows-package: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ -n "$version" ] || fail "no configured build in $build (make windows)"
[ -f "$build/tarnel.exe" ] || fail "$build/tarnel.exe is missing (make windows)"
bundled=build/frontend/bundled-packages.json
[ -f "$bundled" ] || fail "$bundled is missing (make frontend)"
sdk=$(scripts/webview2-sdk.sh)
loader=$sdk/x64/WebView2Loader.dll
sign=""
if [ -n "${TARNEL_SIGN_CERT:-}" ]; then
  sign=$PWD/scripts/authenticode-sign.sh
  echo "windows-package: signing with $TARNEL_SIGN_CERT" >&2
else
  echo "windows-package: UNSIGNED: no certificate configured (TARNEL_SIGN_CERT, TARNEL_SIGN_PASSWORD_FILE)" >&2
fi

name=tarnel-$version-windows-x86_64
mkdir -p "$out"
stage=$out/package/$name
rm -rf "$out/package"
mkdir -p "$stage"
cp "$build/tarnel.exe" "$loader" "$stage/"
[ -z "$sign" ] || "$sign" "$stage/tarnel.exe"

# Windows' own tools show CRLF text best.
crlf() { sed 's/\r$//; s/$/\r/'; }
crlf < packaging/windows/README.txt > "$stage/README.txt"
scripts/windows-notices.sh "$bundled" | crlf > "$stage/THIRD-PARTY-NOTICES.txt"

zip=$out/$name.zip
rm -f "$zip"
(cd "$out/package" && python3 -m zipfile -c "../$name.zip" "$name")

setup=$out/tarnel-$version-setup.exe
identity() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' packaging/windows/identity.json "$1"; }
identifier=$(python3 -c 'import json; print(json.load(open("config/app.json"))["identifier"])')
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DVERSION4="$(echo "$version" | sed -E 's/^([0-9]+\.[0-9]+\.[0-9]+).*/\1.0/')" \
  -DSTAGE="$(cd "$stage" && pwd)" -DOUTFILE="$(cd "$out" && pwd)/$(basename "$setup")" \
  -DICON="$(cd "$build" && pwd)/version_record/tarnel.ico" \
  -DIDENTIFIER="$identifier" -DPUBLISHER="$(identity publisher)" -DCOPYRIGHT="$(identity copyright)" \
  ${sign:+-DSIGN="$sign"} packaging/windows/installer.nsi >&2 || fail "makensis failed"
rm -rf "$out/package"
echo "$setup"
echo "$zip"
