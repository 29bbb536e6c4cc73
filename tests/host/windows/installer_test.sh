#!/usr/bin/env bash
# The installer of make windows-package under Wine, in the test's prefix:
# silent (/S) and passive (/PASSIVE) installs put the program, its loader,
# the Start-menu shortcut and the uninstall entry (with this build's version)
# in place for the current user; the installed tarnel.exe runs (exit 101 and
# its line without a WebView2 runtime, its window with the stand-in loader);
# a passive install starts it again;
# the uninstaller leaves no program file, shortcut or entry, and keeps the
# user's data. What Settings › Apps itself shows only a real Windows does.
#   installer_test.sh RUNNER BUILD_DIR   (after package_test.sh made the installer)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=$1 build=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup=$build/tarnel-$version-setup.exe
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.tarnel.app'
status=0
fail() { echo "installer: $*" >&2; status=1; }
[ -f "$setup" ] || { echo "installer: no $setup (package_test.sh makes it)" >&2; exit 1; }
export TARNEL_TEST_NO_DIALOG=1

unix_folder() { "$runner" winepath -u "$("$runner" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
local_data=$(unix_folder LOCALAPPDATA)
roaming=$(unix_folder APPDATA)
[ -d "$local_data" ] && [ -d "$roaming" ] || { echo "installer: the prefix's user folders are not found" >&2; exit 1; }
folder=$local_data/Programs/Tarnel
shortcut="$roaming/Microsoft/Windows/Start Menu/Programs/Tarnel.lnk"
data=$local_data/com.tarnel.app

entry() { "$runner" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -nE "s/^ +$1 +REG_[A-Z_]+ +//p"; }
# Nothing of the program left; the uninstaller runs a copy of itself, so wait.
gone() {
  local i
  for i in $(seq 1 150); do
    [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && [ -z "$(entry DisplayName)" ] && return 0
    sleep 0.2
  done
  return 1
}
uninstall() {
  [ -f "$folder/uninstall.exe" ] && timeout 60 "$runner" "$folder/uninstall.exe" /S
  gone
}

installed() {
  local how=$1
  for file in tarnel.exe WebView2Loader.dll uninstall.exe README.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$folder/$file" ] || fail "$how: $file is not installed"
  done
  cmp -s "$folder/tarnel.exe" "$build/tarnel.exe" || fail "$how: the installed tarnel.exe is not the build's"
  [ -f "$shortcut" ] || fail "$how: no Start-menu shortcut"
  [ "$(entry DisplayName)" = "Tarnel" ] || fail "$how: the uninstall entry's name is \"$(entry DisplayName)\""
  [ "$(entry DisplayVersion)" = "$version" ] || fail "$how: the uninstall entry's version is \"$(entry DisplayVersion)\""
  [ "$(entry Publisher)" = "Tarnel" ] || fail "$how: the uninstall entry's publisher is \"$(entry Publisher)\""
  case "$(entry UninstallString)" in *'\uninstall.exe"') ;; *) fail "$how: UninstallString is \"$(entry UninstallString)\"" ;; esac
  case "$(entry QuietUninstallString)" in *'\uninstall.exe" /S') ;; *) fail "$how: QuietUninstallString is \"$(entry QuietUninstallString)\"" ;; esac
  case "$(entry DisplayIcon)" in *'\tarnel.exe,0') ;; *) fail "$how: DisplayIcon is \"$(entry DisplayIcon)\"" ;; esac
  [ -n "$(entry EstimatedSize)" ] || fail "$how: no EstimatedSize"
  [ "$("$runner" winepath -u "$(entry InstallLocation)" 2>/dev/null)" = "$folder" ] ||
    fail "$how: InstallLocation is \"$(entry InstallLocation)\""
}

uninstall >/dev/null 2>&1

timeout 120 "$runner" "$setup" /S </dev/null >/dev/null 2>&1
code=$?
[ "$code" -eq 0 ] || fail "the silent install ended with $code"
installed "silent"
"$here/no_runtime.sh" "$runner" "$folder/tarnel.exe" || fail "the installed tarnel.exe does not end as without a runtime"

# The installed program opens its window (the tests' stand-in loader in place
# of Microsoft's) and ends when it closes.
standin=$build/standin/WebView2Loader.dll
if [ -f "$standin" ]; then
  work=$(mktemp -d)
  cp "$folder/WebView2Loader.dll" "$work/loader"
  cp "$standin" "$folder/WebView2Loader.dll"
  printf 'close\n' > "$work/scenario.txt"
  TARNEL_STANDIN_SCENARIO=$("$runner" winepath -w "$work/scenario.txt" 2>/dev/null) \
    TARNEL_STANDIN_LOG=$("$runner" winepath -w "$work/standin.log" 2>/dev/null) \
    timeout 90 "$runner" "$folder/tarnel.exe" </dev/null >/dev/null 2>&1
  code=$?
  [ "$code" -eq 0 ] || fail "the installed tarnel.exe ended its window with $code, not 0"
  grep -qa "^window title=Tarnel" "$work/standin.log" || fail "the installed tarnel.exe opened no window"
  grep -qa "^navigate https://app.tarnel.invalid/index.html" "$work/standin.log" ||
    fail "the installed tarnel.exe did not load its page"
  cp "$work/loader" "$folder/WebView2Loader.dll"
  rm -rf "$work"
else
  fail "no stand-in loader at $standin"
fi

# Kept by the uninstaller unless the user asks.
mkdir -p "$data/EBWebView"
echo report > "$data/EBWebView/kept"
uninstall || fail "the silent uninstall left the program, its shortcut or its entry"
[ -f "$data/EBWebView/kept" ] || fail "the uninstaller removed the user's data"

# Passive: only the progress, then the program is started again.
log=$data/logs/tarnel.log
rm -f "$log"
timeout 120 "$runner" "$setup" /PASSIVE </dev/null >/dev/null 2>&1
code=$?
[ "$code" -eq 0 ] || fail "the passive install ended with $code"
installed "passive"
for i in $(seq 1 150); do grep -qs "start failure, no dialog" "$log" && break; sleep 0.2; done
grep -qs "start failure, no dialog" "$log" || fail "the passive install did not start tarnel.exe"
uninstall || fail "the uninstall after the passive install left something"
rm -rf "$data"
exit $status
