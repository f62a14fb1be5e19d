#!/bin/sh
# Fails, naming the file and the line, on an include in src/ that points against the order of the
# layers: each folder includes its own headers and those of the folders listed for it below, and
# nothing else; src/shell, which ties them together, may include them all.
# Usage: include_order_test.sh SOURCE_DIR
set -eu
cd "$1"
find src -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort | xargs grep -nH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -F: '
    BEGIN {
      # A folder and the folders (or single headers) it may use besides itself.
      uses["screen"] = ""
      uses["program"] = "screen"
      uses["i18n"] = "system/program_file.hpp"
      uses["font"] = "screen i18n"
      uses["font/tools"] = "font screen i18n"
      uses["system"] = "screen i18n"
      uses["host/headless"] = "system screen i18n"
      uses["host/window"] = "system screen i18n"
      uses["host/sdl"] = "host/window system screen i18n"
      uses["host/web"] = "host/window screen i18n"
      uses["shell"] = "*"
      wrong = 0
    }
    # The folder a header or source file belongs to as a layer: host/ holds several.
    function layer_of(path,   parts, n) {
      n = split(path, parts, "/")
      if (parts[1] == "host" || (parts[1] == "font" && parts[2] == "tools" && n > 2)) {
        return parts[1] "/" parts[2]
      }
      return parts[1]
    }
    {
      file = $1; line = $2
      match($0, /"[^"]+"/)
      included = substr($0, RSTART + 1, RLENGTH - 2)
      from = layer_of(substr(file, 5))
      if (!(from in uses)) {
        printf "%s:%s: the folder %s has no place in the order of the layers\n", file, line, from
        wrong++
        next
      }
      if (uses[from] == "*" || index(included, "/") == 0) next
      if (index(" " uses[from] " ", " " included " ") > 0) next
      to = layer_of(included)
      if (to == from || index(" " uses[from] " ", " " to " ") > 0) next
      printf "%s:%s: includes \"%s\", but %s/ may not use %s/\n", file, line, included, from, to
      wrong++
    }
    END {
      if (wrong > 0) {
        printf "%d include(s) against the order of the layers; README.md lays it out\n", wrong
        exit 1
      }
    }'
