#!/usr/bin/env bash
# Builds the libraries Debian ships no Windows build of, with the mingw-w64
# compiler, into build/windows-libs/prefix: from Debian's own source packages,
# and the Apple device libraries from the pinned archives beside this recipe.
# A library is built again only when its source version, its own recipe or a
# library it builds on changed. A finished set is kept in
# ${XDG_CACHE_HOME:-~/.cache}/tarnel/windows-libs under the hash of all the
# recipes, so another clone on this machine copies it instead of building.
# JOBS compilers at once (the cores this process may use).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows-libs
prefix=$out/prefix
patches=$root/scripts/windows-libs
host=x86_64-w64-mingw32
jobs=${JOBS:-$(nproc)}
packages="libsodium brotli libplist googletest openssl libusbmuxd libimobiledevice"

# The release exe carries no debug data: optimised, without -g.
export CFLAGS="-O2" CXXFLAGS="-O2"
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
toolchain=$root/cmake/mingw-w64.cmake

# The upstream release archives and their SHA-256 sums.
declare -A archive_version=([libusbmuxd]=2.0.2 [libimobiledevice]=1.3.0)
declare -A archive_sha256=(
  [libusbmuxd]=8c28356b4d1ca05bba9b00dc2d9d775cecca7d5ddd4d3685345faf6dd8e60b7f
  [libimobiledevice]=28f0539809727c0b114f98132911f110f1ba666f34073a4a53bc554d15e188cb)

# What each library is built against: a rebuilt one rebuilds these.
declare -A builds_on=([libusbmuxd]="libplist" [libimobiledevice]="libplist openssl libusbmuxd")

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

# The upstream release archive kept beside the recipe, checked against its
# pinned sum: Debian's archive answers 404 for these original tarballs.
fetch_archive() {
  local package=$1 work=$out/src/$1
  local file=$patches/$package-${archive_version[$package]}.tar.xz
  if [ "$(sha256sum "$file" 2>/dev/null | cut -d' ' -f1)" != "${archive_sha256[$package]}" ]; then
    echo "windows-libs: $file is missing or does not have the pinned SHA-256 sum" >&2
    return 1
  fi
  rm -rf "$work"
  mkdir -p "$work"
  tar -xJf "$file" -C "$work"
  find "$work" -mindepth 1 -maxdepth 1 -type d
}

log_to() { "$@" >"$out/$package.log" 2>&1 || { echo "windows-libs: building $package failed, see $out/$package.log" >&2; tail -20 "$out/$package.log" >&2; return 1; }; }

autotools_configure() {
  local dir=$1; shift
  (cd "$dir" && autoreconf -fi && ./configure --host=$host --prefix="$prefix" \
      --enable-static --disable-shared "$@")
}

autotools_build() {
  autotools_configure "$@"
  (cd "$1" && nice make -j"$jobs" && make install)
}

cmake_build() {
  local dir=$1; shift
  cmake -S "$dir" -B "$dir/_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DTARNEL_WINDOWS_LIBS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@"
  nice cmake --build "$dir/_build" -j"$jobs"
  cmake --install "$dir/_build"
}

# Only the library of a package whose tools would not link statically.
autotools_library() {
  local dir=$1; shift
  autotools_configure "$dir" "$@"
  (cd "$dir" && nice make -j"$jobs" -C common && nice make -j"$jobs" -C src && make -C src install &&
     make -C include install)
}

# Only what the program calls (Ed25519, BLAKE2b, SHA-256, the codecs and
# random bytes): the minimal library, without its tests.
build_libsodium() {
  autotools_configure "$1" --disable-pie --enable-minimal
  (cd "$1" && nice make -j"$jobs" -C src && make -C src install && make install-pkgconfigDATA)
}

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

# GoogleTest alone: no test uses GoogleMock.
build_googletest() { cmake_build "$1" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF; }

# Only the libraries, and only what a TLS client of the Apple devices uses
# (RSA certificates, prime curves, AES and ChaCha20): what is left out is
# code the exe would otherwise carry and the build would compile. No
# configuration file is read at start, so nothing outside the exe changes its
# TLS. The command-line tool's library is left out too.
build_openssl() {
  local libs="libcrypto.a libssl.a providers/libcommon.a providers/libdefault.a"
  (cd "$1" && CC=gcc-posix AR=ar RANLIB=ranlib ./Configure mingw64 --cross-compile-prefix=$host- \
      --prefix="$prefix" --libdir=lib no-shared no-tests no-module no-legacy no-engine no-dso no-autoload-config \
      no-comp no-dtls no-dgram no-srp no-ssl3 no-ocsp no-cms no-ts no-ct no-cmp no-sm2 no-sm3 no-sm4 no-gost \
      no-idea no-mdc2 no-rc2 no-rc4 no-rc5 no-seed no-camellia no-aria no-whirlpool no-bf no-cast \
      no-md4 no-rmd160 no-siv no-scrypt no-srtp no-sctp no-ui-console no-ec2m no-dsa no-des no-rfc3779 \
      no-ssl-trace no-psk no-nextprotoneg no-ocb no-blake2 no-siphash no-cmac no-multiblock no-uplink &&
    nice make -j"$jobs" build_libs LIBS="$libs" && make install_dev LIBS="$libs")
}

# Both Apple libraries' socket code asks getifaddrs, which Windows lacks, for
# an IPv6 scope id; there the daemon's own scope id is kept.
patch_socket() { patch -d "$1" -p1 < "$patches/socket-scope-id.patch"; }

# The library's private helpers (sockets, threads, collections) bear the same
# names as libimobiledevice's own: renamed inside its archive, so both link
# into one exe.
build_libusbmuxd() {
  patch_socket "$1"
  autotools_library "$1"
  local archive=$prefix/lib/libusbmuxd-2.0.a map=$out/libusbmuxd.renames
  $host-nm -g --defined-only "$archive" | awk 'NF == 3 && $3 !~ /^(lib)?usbmuxd_/ { print $3, "tarnel_usbmuxd_" $3 }' |
    sort -u > "$map"
  $host-objcopy --redefine-syms="$map" "$archive"
}

# Its names that libplist defines too (DllMain, which a static exe never
# calls, and the private thread_once) are renamed inside its archive.
build_libimobiledevice() {
  patch_socket "$1"
  autotools_library "$1" --without-cython
  local archive=$prefix/lib/libimobiledevice-1.0.a map=$out/libimobiledevice.renames
  comm -12 <(defined_names "$archive") <(defined_names "$prefix/lib/libplist-2.0.a") |
    awk '{ print $1, "tarnel_imobiledevice_" $1 }' > "$map"
  $host-objcopy --redefine-syms="$map" "$archive"
}

defined_names() { $host-nm -g --defined-only "$1" | awk 'NF == 3 { print $3 }' | sort -u; }

# A library's recipe: its build steps with the shared steps they use, the
# flags, its patches and the stamps of the libraries it builds on, so a change
# to one library's recipe rebuilds that library alone.
recipe_of() {
  local package=$1 body helper dep
  body=$(declare -f "build_$package")
  for helper in autotools_library autotools_build autotools_configure cmake_build patch_socket defined_names; do
    grep -qw "$helper" <<< "$body" && body+=$(declare -f "$helper")
  done
  {
    echo "$body"
    echo "$CFLAGS $CXXFLAGS"
    if grep -qw patch_socket <<< "$body"; then cat "$patches/socket-scope-id.patch"; fi
    for dep in ${builds_on[$package]:-}; do echo "${want[$dep]}"; done
  } | sha256sum | cut -c1-16
}

# What each library's stamp must say: its source version and its recipe.
declare -A want=()
for package in $packages; do
  if [ -n "${archive_version[$package]:-}" ]; then
    version=${archive_version[$package]}
  else
    version=$(source_version "$package")
    [ -n "$version" ] || { echo "windows-libs: apt knows no source of $package (run scripts/deps.sh)" >&2; exit 1; }
  fi
  want[$package]="$version $(recipe_of "$package")"
done
key=$(for package in $packages; do echo "$package ${want[$package]}"; done | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-${HOME:-}/.cache}/tarnel/windows-libs
[ -n "${XDG_CACHE_HOME:-}${HOME:-}" ] || cache=
entry=${cache:+$cache/$key}

up_to_date() {
  local package
  [ -d "$prefix" ] || return 1
  for package in $packages; do
    [ "$(cat "$out/$package.done" 2>/dev/null)" = "${want[$package]}" ] || return 1
  done
}

# The stamps go first and come back last, so a copy cut short is built anew.
take_from_cache() {
  local package
  for package in $packages; do rm -f "$out/$package.done"; done
  rm -rf "$prefix" "$out/src"
  mkdir -p "$out" && cp -a "$entry/prefix" "$prefix" && cp -a "$entry/src" "$out/src" || return 1
  for package in $packages; do cp "$entry/$package.done" "$out/"; done
  echo "windows-libs: copied from $entry"
}

# The prefix, the stamps, and the licence texts the Windows package carries
# in their source folders.
copy_set_to() {
  local to=$1 package dir
  cp -a "$prefix" "$to/prefix" || return 1
  for package in $packages; do cp "$out/$package.done" "$to/" || return 1; done
  for dir in "$out"/src/*/*/; do
    [ -d "$dir" ] || continue
    mkdir -p "$to/src/${dir#"$out/src/"}" || return 1
    find "$dir" -mindepth 1 -maxdepth 1 -type f -exec cp -t "$to/src/${dir#"$out/src/"}" {} + || return 1
  done
}

# Only a whole set enters the cache: copied beside it, then renamed into place.
keep_in_cache() {
  [ -n "$entry" ] && [ ! -d "$entry" ] || return 0
  local tmp
  mkdir -p "$cache" && tmp=$(mktemp -d "$cache/.$key.XXXXXX") || return 0
  if copy_set_to "$tmp" && mv -T "$tmp" "$entry" 2>/dev/null; then
    echo "windows-libs: kept in $entry"
  else
    rm -rf "$tmp"
  fi
}

# The .pc files name the prefix by their own place, so a copied prefix works
# where it lands; libtool's archives name it absolutely and are not needed.
relocate() {
  find "$prefix/lib/pkgconfig" -name '*.pc' -exec sed -i -E 's#/[^ ="]*/windows-libs/prefix#${pcfiledir}/../..#g' {} +
  find "$prefix/lib" -maxdepth 1 -name '*.la' -delete
}

if ! up_to_date && [ -n "$entry" ] && [ -d "$entry" ]; then
  take_from_cache || echo "windows-libs: $entry could not be copied; building here" >&2
fi

mkdir -p "$out/src" "$prefix"
for package in $packages; do
  stamp=$out/$package.done
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${want[$package]}" ] && continue
  version=${want[$package]%% *}
  echo "windows-libs: building $package $version for Windows"
  if [ -n "${archive_version[$package]:-}" ]; then dir=$(fetch_archive "$package"); else dir=$(fetch "$package"); fi
  start=$SECONDS
  log_to "build_$package" "$dir"
  echo "windows-libs: $package built in $((SECONDS - start)) s"
  echo "${want[$package]}" > "$stamp"
done

# nlohmann-json is headers only: Debian's own, beside the libraries, so the
# cross build finds nothing else of the Linux system.
if [ ! -f "$prefix/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi

relocate
keep_in_cache
