#!/bin/sh
# make dist, twice, in two fresh clones of this tree's last commit, one after the other; the files
# must be the same byte for byte. The first clone takes this tree's cross-built Windows libraries
# (build-windows/libraries), the second builds its own in its own folder, as a clone elsewhere
# would: the programs linked with them must not tell where the libraries were built.
# Usage: packaging/check_dist.sh JOBS WERROR (from the top of a clone)
set -eu
[ $# = 2 ] || { echo "usage: packaging/check_dist.sh JOBS WERROR" >&2; exit 2; }
jobs=$1 werror=$2
top=$(pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/prism-check-dist.XXXXXX")
trap 'rm -rf "$work"' EXIT

tools/windows-deps.sh build-windows/libraries "$jobs"
for clone in one two; do
  git clone --quiet --no-hardlinks "$top" "$work/$clone"
  git -C "$work/$clone" checkout --quiet --detach "$(git rev-parse HEAD)"
  if [ "$clone" = one ]; then
    mkdir "$work/$clone/build-windows"
    ln -s "$(realpath build-windows/libraries)" "$work/$clone/build-windows/libraries"
  fi
  echo "prism: make dist in a fresh clone ($clone)"
  (cd "$work/$clone" && sh packaging/dist.sh dist "$jobs" "$werror") >"$work/$clone.log" 2>&1 ||
    { tail -n 40 "$work/$clone.log"; echo "prism: make dist failed in the clone $clone"; exit 1; }
done

(cd "$work/one/dist" && sha256sum -c --quiet SHA256SUMS) || { echo "prism: SHA256SUMS fails"; exit 1; }
[ "$(ls "$work/one/dist" | wc -l)" = 6 ] || { echo "prism: dist/ holds $(ls "$work/one/dist")"; exit 1; }
if ! diff -r "$work/one/dist" "$work/two/dist"; then
  echo "prism: two clones of one commit made different files (diffoscope shows how)"
  exit 1
fi
echo "prism: two fresh clones made the same files:"
cat "$work/one/dist/SHA256SUMS"
