#pragma once

#include <stdexcept>
#include <string>

#include "screen/frame.hpp"
#include "screen/palette.hpp"

namespace host {

/// A PNG could not be encoded (the message is libpng's) or read (it names the file and the
/// cause).
class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Returns `frame` encoded as an indexed-colour PNG (colour type 3) carrying `palette`, so that
/// each pixel's palette index reads back unchanged. Throws PngError if libpng fails.
std::string encode_indexed_png(const screen::IndexedFrame& frame, const screen::Palette& palette);

/// Writes `frame` to `path` as encode_indexed_png() encodes it, through write_file(): the file
/// appears whole or not at all. Throws FileError if it cannot be written.
void write_indexed_png(const std::string& path, const screen::IndexedFrame& frame,
                       const screen::Palette& palette);

/// An indexed PNG read back: its pixels' palette indices and its palette.
struct IndexedPng {
  screen::IndexedFrame frame;
  screen::Palette palette{};
};

/// Reads a 640x400 indexed-colour PNG with at most 16 palette entries.
IndexedPng read_indexed_png(const std::string& path);

}  // namespace host
