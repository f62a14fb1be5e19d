#pragma once

#include <stdexcept>
#include <string>

#include "screen/frame.hpp"
#include "screen/palette.hpp"

namespace host {

/// A PNG file could not be written or read; the message names the file and the cause.
class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Writes `frame` to `path` as an indexed-colour PNG (colour type 3) carrying `palette`, so that
/// each pixel's palette index reads back unchanged. The file appears whole or not at all.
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
