#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <streambuf>
#include <string>

#include "system/local_clock.hpp"
#include "screen/host.hpp"

namespace host {

/// A host without a window: each line of `input` is typed into the prompt as keys followed by
/// Enter, and the end of input ends the run, as a stop does once `stop_requested` (if given)
/// returns true between statements. A line that is not valid UTF-8, holds control characters or
/// is longer than any field is refused as a whole. It never presents anything. What the stream
/// buffer throws while it is read (a read error, see StandardInput) passes through.
class HeadlessHost final : public screen::Host {
 public:
  /// Lines longer than this many bytes are refused without being kept.
  static constexpr std::size_t longest_line = 4096;

  explicit HeadlessHost(std::streambuf& input, std::function<screen::Date()> clock = local_today,
                        bool (*stop_requested)() = nullptr);

  void service(const screen::Screen& screen) override;
  screen::Key wait_key(const screen::Screen& screen, screen::Caret caret) override;
  screen::Date today() override;

 private:
  void read_line();
  bool take_input();

  std::streambuf& input_;
  std::function<screen::Date()> clock_;
  bool (*stop_requested_)();
  std::deque<screen::Key> pending_;
  // The input taken from the stream buffer and not yet split into lines, from taken_at_ to
  // taken_end_: a line end is found in a piece at once, not byte by byte. Left uninitialised:
  // only what a read fills is looked at.
  std::array<char, 4096> taken_;
  std::size_t taken_at_ = 0;
  std::size_t taken_end_ = 0;
  std::string line_;  // kept from line to line, so that reading a line allocates nothing
};

}  // namespace host
