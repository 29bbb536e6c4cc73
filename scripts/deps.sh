#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks; quiet when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev ccache
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev
  libcurl4-openssl-dev ca-certificates libsodium-dev minisign
  xvfb xauth webkit2gtk-driver chromium fio f3 e2fsprogs util-linux mount
  libimobiledevice-dev libusbmuxd-dev libplist-dev usbmuxd adb python3
  # The Windows build and its tests under Wine; the libraries Debian has no Windows build of are
  # built from Debian's source packages (scripts/windows-libs.sh).
  g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev bzip2 xz-utils autoconf automake libtool autoconf-archive
  # The Windows package: its multi-size icon, the installer, Authenticode signing.
  imagemagick icoutils nsis osslsigncode openssl
  # Camera and microphone in the web view: capture sources (V4L2, PulseAudio, ALSA, PipeWire) and video output.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-alsa gstreamer1.0-pipewire gstreamer1.0-gl
  # WebGL in the web view under Xvfb: Mesa's software driver through EGL and GLX.
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libgles2
)

# apt-get source needs a deb-src entry: the machine's own deb entries for its suite, as deb-src.
add_source_entries() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 1
  local suite entries=/etc/apt/sources.list.d/debian.sources
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deps: adding deb-src entries for $suite"
  if [ -f "$entries" ]; then
    awk -v RS= -v ORS='\n\n' -v suite="$suite" \
      '/(^|\n)Types:[^\n]*deb/ && $0 ~ ("\nSuites:[^\n]*" suite "([ \n]|$)") { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$entries" > /etc/apt/sources.list.d/tarnel-src.sources
  else
    grep -E "^deb[[:space:]].*[[:space:]]$suite[[:space:]]" /etc/apt/sources.list | sed 's/^deb/deb-src/' \
      > /etc/apt/sources.list.d/tarnel-src.list
  fi
}
refresh=0
if add_source_entries; then refresh=1; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if ((${#missing[@]})) || ((refresh)); then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if ((${#missing[@]})); then
  echo "deps: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm ci again only when the lock file changed since the last install.
if [ -f frontend/package-lock.json ]; then
  stamp=frontend/node_modules/.tarnel-lock
  want=$(sha256sum frontend/package-lock.json | cut -d' ' -f1)
  if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$want" ]; then
    echo "deps: npm ci"
    (cd frontend && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    echo "$want" > "$stamp"
  fi
fi

# The Windows window's SDK (WebView2 header and loader) from NuGet, into the
# build folder, where the mingw cross compiler is there to use it.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  scripts/webview2-sdk.sh >/dev/null
fi

# PowerShell 7 from NuGet, which runs the Windows scripts in the tests.
scripts/pwsh.sh >/dev/null
