#pragma once

#include <string>
#include <string_view>

// Windows speaks UTF-16 in its wide API; the program keeps its text in UTF-8.

namespace host {

/// Returns `text` (UTF-8) in UTF-16; a byte that is not part of valid UTF-8 becomes U+FFFD.
std::wstring to_utf16(std::string_view text);

/// Returns `text` (UTF-16) in UTF-8; a lone surrogate becomes U+FFFD.
std::string to_utf8(std::wstring_view text);

}  // namespace host
