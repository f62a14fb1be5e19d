#!/bin/sh
# Cross-builds the libraries of the Windows program, SDL2, libpng and gettext's libintl, as static
# MinGW-w64 libraries from Debian's own source packages (Debian ships no MinGW builds of them; zlib
# is Debian's libz-mingw-w64-dev). The sources come through a private apt configuration reading
# tools/debian-sources.list, so the machine's apt sources stay as they are; apt checks every file
# it fetches against the archive's signed index.
#
# Usage: windows-deps.sh DIR [JOBS]
# The libraries and their CMake files land in DIR/prefix. A later run with the same script and
# source list finds them there and does nothing (no network needed). They name no folder of the
# machine they were built on (the sources' folder is mapped to '.', and libintl's built-in folders
# are those of a MinGW system), so that the programs linked with them are the same wherever the
# libraries were built.
set -eu

[ $# -ge 1 ] || { echo "usage: windows-deps.sh DIR [JOBS]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
mkdir -p "$1"
dir=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
prefix=$dir/prefix
toolchain=$root/cmake/mingw-w64.cmake
sources_list=$here/debian-sources.list

# What the cached libraries were built from: this script, the source list and the toolchain.
key=$(cat "$0" "$sources_list" "$toolchain" | sha256sum | cut -d' ' -f1)
if [ -f "$prefix/built-from" ] && [ "$(cat "$prefix/built-from")" = "$key" ]; then
  exit 0
fi

for tool in apt-get dpkg-source cmake ninja make x86_64-w64-mingw32-gcc-posix; do
  command -v "$tool" >/dev/null || { echo "prism: windows-deps.sh needs $tool" >&2; exit 1; }
done
[ -f /usr/x86_64-w64-mingw32/lib/libz.a ] ||
  { echo "prism: windows-deps.sh needs libz-mingw-w64-dev" >&2; exit 1; }

rm -rf "$prefix" "$dir/apt" "$dir/src" "$dir/build"
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src" "$dir/build"
# As root, apt fetches as the unprivileged user _apt: let it write where it fetches to.
if [ "$(id -u)" = 0 ] && id _apt >/dev/null 2>&1; then
  chown _apt "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/src"
fi
set -- -o "Dir::Etc::SourceList=$sources_list" -o Dir::Etc::SourceParts=/dev/null \
  -o "Dir::State::Lists=$dir/apt/lists" -o "Dir::Cache=$dir/apt/cache"
echo "prism: fetching the Debian sources of SDL2, libpng and gettext"
apt-get "$@" -qq update
# gettext unpacks without Debian's patches, which change only how Debian builds its shared
# libraries, tools and Java classes, and which would leave configure older than configure.ac (make
# would then want autoconf and automake).
(cd "$dir/src" && apt-get "$@" -qq source libsdl2 libpng1.6 &&
  apt-get "$@" -qq source --download-only gettext &&
  dpkg-source --skip-patches -x gettext_*.dsc) >"$dir/apt/source.log" 2>&1 ||
  { cat "$dir/apt/source.log" >&2; exit 1; }

# Configures, builds and installs the CMake project in source folder $1 (a glob) into the prefix.
build() {
  name=$1
  shift
  source=$(echo "$dir"/src/$name-*/CMakeLists.txt)
  [ -f "$source" ] || { echo "prism: no source of $name in $dir/src" >&2; exit 1; }
  echo "prism: building $name for Windows"
  cmake -S "$(dirname "$source")" -B "$dir/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$dir=." \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$dir/build/$name.log" 2>&1 &&
    cmake --build "$dir/build/$name" -j "$jobs" >>"$dir/build/$name.log" 2>&1 &&
    cmake --install "$dir/build/$name" >>"$dir/build/$name.log" 2>&1 ||
    { tail -n 40 "$dir/build/$name.log" >&2; exit 1; }
}

build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
# Only what a window needs: video, rendering and events (with their threads and timers).
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF -DSDL_CCACHE=OFF

# gettext's libintl alone, from its runtime half: no tools, no libasprintf, no iconv (MinGW has
# none; the catalogues are UTF-8 and the program wants UTF-8, so nothing needs converting), and
# no locale.alias read from a folder of the build machine (aliaspath is left empty). The prefix it
# is configured with is only a name built into it (the program names its catalogues' folder
# itself): the library and its header are copied into the prefix by hand.
intl_configure=$(echo "$dir"/src/gettext-*/gettext-runtime/configure)
[ -f "$intl_configure" ] || { echo "prism: no source of gettext in $dir/src" >&2; exit 1; }
echo "prism: building libintl for Windows"
mkdir -p "$dir/build/gettext" "$prefix/include" "$prefix/lib"
(cd "$dir/build/gettext" &&
  "$intl_configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
    CFLAGS="-O2 -ffile-prefix-map=$dir=." --prefix=/usr/x86_64-w64-mingw32 \
    --disable-shared --enable-static --enable-threads=windows \
    --disable-java --disable-csharp --disable-c++ --disable-libasprintf \
    --disable-dependency-tracking --without-libiconv-prefix --without-libintl-prefix \
    --with-included-gettext --disable-rpath &&
  make -C intl -j "$jobs" aliaspath= &&
  cp intl/libintl.h "$prefix/include/" && cp intl/.libs/libintl.a "$prefix/lib/") \
  >"$dir/build/gettext.log" 2>&1 || { tail -n 40 "$dir/build/gettext.log" >&2; exit 1; }

# Which Debian versions went in, and their licences, for the notices shipped with the program.
for dsc in "$dir"/src/*.dsc; do basename "$dsc" .dsc; done >"$prefix/debian-sources"
mkdir -p "$prefix/licences"
for name in libsdl2 libpng1.6 gettext; do
  cp "$dir"/src/$name-*/debian/copyright "$prefix/licences/$name.copyright"
done
rm -rf "$dir/src" "$dir/build" "$dir/apt/cache"
echo "$key" >"$prefix/built-from"
