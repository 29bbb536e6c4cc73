#!/usr/bin/env bash
# Signs one Windows program in place with Authenticode (osslsigncode, SHA-256),
# with the PKCS#12 certificate in the file TARNEL_SIGN_CERT and its password
# in the file TARNEL_SIGN_PASSWORD_FILE: both outside the repository.
#   authenticode-sign.sh FILE
set -euo pipefail
file=$1
fail() { echo "authenticode-sign: $*" >&2; exit 1; }
[ -f "${TARNEL_SIGN_CERT:-}" ] || fail "TARNEL_SIGN_CERT names no certificate file"
[ -f "${TARNEL_SIGN_PASSWORD_FILE:-}" ] || fail "TARNEL_SIGN_PASSWORD_FILE names no password file"
# Beside the file, so the signed copy replaces it by a rename.
work=$(mktemp -d "$(dirname "$file")/.signing.XXXXXX")
trap 'rm -rf "$work"' EXIT
signed=$work/signed
osslsigncode sign -pkcs12 "$TARNEL_SIGN_CERT" -readpass "$TARNEL_SIGN_PASSWORD_FILE" -h sha256 \
  -n "Tarnel" -in "$file" -out "$signed" >/dev/null || fail "osslsigncode could not sign $file"
mv -f "$signed" "$file"
