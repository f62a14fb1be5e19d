#!/bin/sh
# Writes the template of every message marked in the program's source, _("...") and N_("..."), to
# OUTPUT, as xgettext collects them.
# Usage: extract.sh SOURCE_DIR OUTPUT
set -eu
source=$1 output=$2
version=$(sed -n 's/^project(prism VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
cd "$source"
find src -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort |
  xgettext --files-from=- --output="$output" --language=C++ --from-code=UTF-8 \
    --keyword=_ --keyword=N_ --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
    --package-name=prism --package-version="$version" \
    --copyright-holder='the prism maintainers' \
    --msgid-bugs-address='maintainers@users.noreply.c-seed-2cb7b719.example'
sed -i '1s/.*/# Messages of prism, a teaching program on the refraction of light by a prism./' "$output"
