#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <istream>

#include "screen/host.hpp"

namespace screen {

/// Returns today's date on this machine's local clock.
Date local_today();

/// A host without a window: each line of `input` is typed into the prompt as keys followed by
/// Enter, and the end of input ends the run. A line that is not valid UTF-8, holds control
/// characters or is longer than any field is refused as a whole. It never presents anything.
class HeadlessHost final : public Host {
 public:
  /// Lines longer than this many bytes are refused without being kept.
  static constexpr std::size_t longest_line = 4096;

  explicit HeadlessHost(std::istream& input, std::function<Date()> clock = local_today);

  void service(const Screen& screen) override;
  Key wait_key(const Screen& screen, Caret caret) override;
  Date today() override;

 private:
  void read_line();

  std::istream& input_;
  std::function<Date()> clock_;
  std::deque<Key> pending_;
};

}  // namespace screen
