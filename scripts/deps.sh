#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks; quiet when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev
  libcurl4-openssl-dev ca-certificates libsodium-dev minisign
  xvfb xauth webkit2gtk-driver chromium fio f3 e2fsprogs util-linux mount
  libimobiledevice-dev libusbmuxd-dev libplist-dev usbmuxd adb python3
  # Camera and microphone in the web view: capture sources (V4L2, PulseAudio, ALSA, PipeWire) and video output.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-alsa gstreamer1.0-pipewire gstreamer1.0-gl
  # WebGL in the web view under Xvfb: Mesa's software driver through EGL and GLX.
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libgles2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if ((${#missing[@]})); then
  echo "deps: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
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
