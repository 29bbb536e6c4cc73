#!/usr/bin/env bash
# Restores the pinned WebView2 SDK (NuGet Microsoft.Web.WebView2) into
# build/webview2 with dotnet restore; quiet when it is there already.
# Prints the SDK's build/native folder.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/.*"Microsoft.Web.WebView2" Version="\[\([0-9.]*\)\]".*/\1/p' scripts/webview2/WebView2Sdk.csproj)
out=build/webview2
native="$out/packages/microsoft.web.webview2/$version/build/native"
if [ ! -f "$native/include/WebView2.h" ] || [ ! -f "$native/x64/WebView2Loader.dll" ]; then
  command -v dotnet >/dev/null 2>&1 || { echo "webview2-sdk: dotnet is needed to restore the WebView2 SDK" >&2; exit 1; }
  mkdir -p "$out"
  cp scripts/webview2/WebView2Sdk.csproj "$out/"
  echo "webview2-sdk: dotnet restore Microsoft.Web.WebView2 $version" >&2
  DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1 \
    dotnet restore "$out/WebView2Sdk.csproj" --packages "$out/packages" >/dev/null
fi
echo "$PWD/$native"
