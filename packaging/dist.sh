#!/bin/sh
# Makes every file of a release into DIST (make dist): the Debian package, the Windows zip and MSI,
# the page as a zip, the source as a tarball, and SHA256SUMS. Each is the same byte for byte
# whenever one commit is built: every date in them is SOURCE_DATE_EPOCH, the last commit's time.
# The builds go into the usual build folders, configured without their tests.
# Usage: packaging/dist.sh DIST JOBS WERROR (from the top of a clone, its packages installed)
set -eu
[ $# = 3 ] || { echo "usage: packaging/dist.sh DIST JOBS WERROR" >&2; exit 2; }
dist=$1 jobs=$2 werror=$3
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(prism VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
configure() { cmake -DPRISM_WERROR="$werror" -DPRISM_TESTS=OFF --preset "$1" >/dev/null; }
say() { echo "prism: $*"; }

[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  say "warning: the working tree has changes not committed; the source tarball holds the last commit only"
rm -rf "$dist"
mkdir -p "$dist"

say "building the program and its Debian package"
configure release
cmake --build --preset release -j "$jobs"
rm -rf build/dist-deb
cpack --config build/CPackConfig.cmake -B build/dist-deb >build/dist-deb.log 2>&1 ||
  { cat build/dist-deb.log >&2; exit 1; }
deb=prism_${version}_$(dpkg --print-architecture).deb
report=$(lintian --fail-on error "build/dist-deb/$deb" 2>&1) ||
  { printf '%s\n' "$report" >&2; say "lintian found errors in $deb"; exit 1; }
cp "build/dist-deb/$deb" "$dist/"

say "building the Windows programs, their zip and their MSI"
tools/windows-deps.sh build-windows/libraries "$jobs"
configure windows
cmake --build --preset windows -j "$jobs"
cp "build-windows/prism-$version-windows.zip" "build-windows/prism-$version-windows.msi" "$dist/"

say "building the page"
configure web
# No file that an earlier build made and this one does not (a renamed script) is packed.
ninja -C build-web -t cleandead >/dev/null
cmake --build --preset web -j "$jobs"
stage=build-web/dist-stage
rm -rf "$stage"
mkdir -p "$stage"
cp -R build-web/site "$stage/prism-$version-web"
sh packaging/pack_zip.sh "$dist/prism-$version-web.zip" "$stage" "prism-$version-web" \
  "$SOURCE_DATE_EPOCH"

say "packing the source"
git archive --format=tar.gz --prefix="prism-$version/" -o "$dist/prism-$version.tar.gz" HEAD

(cd "$dist" && LC_ALL=C sha256sum -- * >SHA256SUMS)
say "the release is in $dist/:"
(cd "$dist" && ls -l)
