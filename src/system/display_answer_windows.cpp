// The display's answer on Windows, which has no X display to wait for.
#include "system/display_answer.hpp"

namespace host {

bool display_answers(std::chrono::milliseconds /*limit*/, std::string& /*display*/) {
  return true;
}

}  // namespace host
