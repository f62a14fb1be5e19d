#pragma once

#include <stdexcept>
#include <string_view>

#include "screen/date.hpp"
#include "screen/key.hpp"

namespace screen {

class Screen;

/// Where the caret of the line being edited stands, in text cells.
struct Caret {
  int column = 0;
  int row = 0;
};

/// Thrown by a host to end the run, as the user closing the window or the end of input does. It
/// unwinds the program, which never ends by itself.
class RunEnded {};

/// Thrown by a host to start the run again from the program's first statement.
class RunRestarted {};

/// Thrown by a host that cannot go on, such as when standard input cannot be read. It ends the
/// run as a failure; `what()` is the one line to tell the user.
class HostFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the runtime needs of the machine it runs on: events, keys, frames and the clock. The
/// runtime calls it on the program's one thread; a host may throw RunEnded or RunRestarted from
/// service() and wait_key().
class Host {
 public:
  Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  virtual ~Host() = default;

  /// Handles pending events between statements without blocking; may present `screen` when a
  /// display frame is due.
  virtual void service(const Screen& screen) = 0;

  /// Presents `screen` with the caret shown, then blocks until the next key of the line being
  /// edited.
  virtual Key wait_key(const Screen& screen, Caret caret) = 0;

  /// Returns today's date on the host's local clock.
  virtual Date today() = 0;

  /// Shows the fatal-error `report` over `screen` as the fault left it, and returns once the user
  /// has seen it. A host without a display of its own shows nothing; the report is written out
  /// besides.
  virtual void show_fatal_error(const Screen& /*screen*/, std::string_view /*report*/) {}
};

}  // namespace screen
