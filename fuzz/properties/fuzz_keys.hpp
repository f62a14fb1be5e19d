#pragma once

#include "byte_reader.hpp"
#include "screen/key.hpp"

namespace fuzz {

/// Returns the next key the bytes choose: typed characters half of the time, else an editing
/// key (Backspace, Enter, Escape, Up, Down) or the host refusing the line.
screen::Key next_key(ByteReader& bytes);

}  // namespace fuzz
