#pragma once

#include <string_view>

// Windows only: the system's own message box.

namespace host {

enum class BoxKind { error, information };

/// Shows `text` in a system-modal message box captioned `title`, over the window `owner` (a
/// window handle, or nullptr for none), and returns once the user has closed it. A system-modal
/// box stays above every other window until it is answered.
void show_message_box(BoxKind kind, std::string_view title, std::string_view text,
                      void* owner = nullptr);

/// Returns whether this process has shown an error box.
bool error_box_shown();

}  // namespace host
