#!/bin/sh
# Packs the folder FOLDER of STAGE into ZIP so that the same files give the same bytes: entries in
# byte order of their names, every file dated EPOCH (seconds since 1970, as UTC), one mode for
# every file, and no owner, permission or extra time fields.
# Usage: pack_zip.sh ZIP STAGE FOLDER EPOCH
set -eu
[ $# = 4 ] || { echo "usage: pack_zip.sh ZIP STAGE FOLDER EPOCH" >&2; exit 2; }
zip=$(realpath -m "$1") stage=$2 folder=$3 epoch=$4
cd "$stage"
find "$folder" -type d -exec chmod 755 {} +
find "$folder" -type f -exec chmod 644 {} +
find "$folder" -exec touch -h -d "@$epoch" {} +
rm -f "$zip"
find "$folder" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D -9 "$zip" -@
