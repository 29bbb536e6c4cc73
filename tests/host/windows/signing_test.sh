#!/usr/bin/env bash
# make windows-package with a code-signing certificate configured: with a
# throwaway certificate made here, tarnel.exe, the installer and the
# uninstaller it puts down (installed under Wine to reach it) carry
# Authenticode signatures that osslsigncode verifies against it. A real
# certificate's trust, and SmartScreen, only a real Windows shows.
#   signing_test.sh RUNNER BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
runner=$1 build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "signing: $*" >&2; status=1; }

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tarnel test signer" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null ||
  { echo "signing: openssl could not make a certificate" >&2; exit 1; }
echo "throwaway-$$" > "$work/password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout "file:$work/password" \
  -out "$work/cert.p12" 2>/dev/null || { echo "signing: openssl could not make the PKCS#12 file" >&2; exit 1; }

made=$(TARNEL_SIGN_CERT=$work/cert.p12 TARNEL_SIGN_PASSWORD_FILE=$work/password \
  "$root/scripts/windows-package.sh" "$build" "$work/out" 2>"$work/said") ||
  { cat "$work/said" >&2; echo "signing: windows-package.sh failed" >&2; exit 1; }
grep -q "UNSIGNED" "$work/said" && fail "a signed package says it is unsigned"
setup=$(echo "$made" | sed -n 1p) zip=$(echo "$made" | sed -n 2p)
python3 -m zipfile -e "$zip" "$work/unpacked" || fail "the zip cannot be read"

verified() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >/dev/null 2>&1; }
verified "$setup" || fail "the installer's signature does not verify"
exe=$(find "$work/unpacked" -name tarnel.exe)
verified "$exe" || fail "tarnel.exe's signature does not verify"
verified "$build/tarnel.exe" && fail "the build's own tarnel.exe was signed in place"

# The uninstaller exists only once installed.
export TARNEL_TEST_NO_DIALOG=1
local_data=$("$runner" winepath -u "$("$runner" cmd /c echo "%LOCALAPPDATA%" 2>/dev/null | tr -d '\r')" 2>/dev/null)
folder=$local_data/Programs/Tarnel
timeout 120 "$runner" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the signed installer did not install"
verified "$folder/uninstall.exe" || fail "the uninstaller's signature does not verify"
verified "$folder/tarnel.exe" || fail "the installed tarnel.exe's signature does not verify"
timeout 60 "$runner" "$folder/uninstall.exe" /S </dev/null >/dev/null 2>&1
for i in $(seq 1 150); do [ -e "$folder" ] || break; sleep 0.2; done
exit $status
