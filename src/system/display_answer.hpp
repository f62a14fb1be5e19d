#pragma once

#include <chrono>
#include <string>

namespace host {

/// Returns whether the X display that DISPLAY names answers within `limit`: connected to, it
/// is sent the first bytes of a connection and answers with anything at all. A display that
/// cannot be reached, or that DISPLAY does not name in a form this understands, counts as
/// answering, so that the window's own start says what is wrong with it; a stop signal that
/// arrives during the wait counts as no answer. Always true where there is no X (Windows).
/// `display` receives what DISPLAY says, for the message.
bool display_answers(std::chrono::milliseconds limit, std::string& display);

}  // namespace host
