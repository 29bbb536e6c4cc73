#!/usr/bin/env bash
# Installs the pinned PowerShell 7 (the NuGet .NET tool "PowerShell") into
# build/pwsh, where the tests run the Windows scripts with it; quiet when it
# is there already. Prints the pwsh program's path.
set -euo pipefail
cd "$(dirname "$0")/.."

version=7.6.9
out=build/pwsh
if [ ! -x "$out/pwsh" ] || [ ! -d "$out/.store/powershell/$version" ]; then
  command -v dotnet >/dev/null 2>&1 || { echo "pwsh: dotnet is needed to install PowerShell" >&2; exit 1; }
  echo "pwsh: dotnet tool install PowerShell $version" >&2
  rm -rf "$out"
  DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1 \
    dotnet tool install --tool-path "$out" PowerShell --version "$version" >/dev/null
fi
echo "$PWD/$out/pwsh"
