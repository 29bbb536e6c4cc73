#!/usr/bin/env bash
# Builds the libraries Debian ships no Windows build of from Debian's own
# source packages, with the mingw-w64 compiler, into build/windows-libs/prefix.
# A library is built again only when its Debian version or this script changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows-libs
prefix=$out/prefix
host=x86_64-w64-mingw32
jobs=${TARNEL_JOBS:-4}
mkdir -p "$out/src" "$prefix"

export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
toolchain=$root/cmake/mingw-w64.cmake

# The source package's version as apt knows it, e.g. 1.0.18-1+deb12u1.
source_version() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'; }

# Unpacks the package's sources afresh into build/windows-libs/src/<package>.
fetch() {
  local package=$1 work=$out/src/$1
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && apt-get source -qq "$package" >/dev/null 2>&1) || {
    echo "windows-libs: apt-get source $package failed (is a deb-src entry set? scripts/deps.sh adds one)" >&2
    return 1
  }
  find "$work" -mindepth 1 -maxdepth 1 -type d
}

log_to() { "$@" >"$out/$package.log" 2>&1 || { echo "windows-libs: building $package failed, see $out/$package.log" >&2; tail -20 "$out/$package.log" >&2; return 1; }; }

autotools_build() {
  local dir=$1; shift
  (cd "$dir" && autoreconf -fi && ./configure --host=$host --prefix="$prefix" \
      --enable-static --disable-shared "$@" && nice make -j"$jobs" && make install)
}

cmake_build() {
  local dir=$1; shift
  cmake -S "$dir" -B "$dir/_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DTARNEL_WINDOWS_LIBS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  nice cmake --build "$dir/_build" -j"$jobs"
  cmake --install "$dir/_build"
}

build_libsodium() { autotools_build "$1" --disable-pie; }

# brotli installs shared and "-static" archives side by side; keep the static
# ones under the names its .pc files link.
build_brotli() {
  cmake_build "$1" -DBROTLI_DISABLE_TESTS=ON
  local lib
  for lib in brotlicommon brotlidec brotlienc; do
    mv -f "$prefix/lib/lib$lib-static.a" "$prefix/lib/lib$lib.a"
    rm -f "$prefix/lib/lib$lib.dll.a" "$prefix/bin/lib$lib.dll"
  done
}

build_libplist() { autotools_build "$1" --without-cython; }

build_googletest() { cmake_build "$1" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF; }

recipe=$(sha256sum "$root/scripts/windows-libs.sh" | cut -c1-16)
for package in libsodium brotli libplist googletest; do
  version=$(source_version "$package")
  [ -n "$version" ] || { echo "windows-libs: apt knows no source of $package (run scripts/deps.sh)" >&2; exit 1; }
  want="$version $recipe"
  stamp=$out/$package.done
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && continue
  echo "windows-libs: building $package $version for Windows"
  dir=$(fetch "$package")
  log_to "build_$package" "$dir"
  echo "$want" > "$stamp"
done

# nlohmann-json is headers only: Debian's own, beside the libraries, so the
# cross build finds nothing else of the Linux system.
if [ ! -f "$prefix/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi
