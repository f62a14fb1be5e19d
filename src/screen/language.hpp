#pragma once

namespace screen {

/// The language of the texts on the screen: the program's own Japanese, or English in the same
/// cells.
enum class Language { japanese, english };

}  // namespace screen
