#include "host/headless/headless_host.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "screen/line_editor.hpp"
#include "screen/utf8.hpp"

namespace host {

HeadlessHost::HeadlessHost(std::streambuf& input, std::function<screen::Date()> clock,
                           bool (*stop_requested)())
    : input_(input), clock_(std::move(clock)), stop_requested_(stop_requested) {}

void HeadlessHost::service(const screen::Screen& /*screen*/) {
  if (stop_requested_ != nullptr && stop_requested_()) throw screen::RunEnded{};
}

screen::Key HeadlessHost::wait_key(const screen::Screen& /*screen*/, screen::Caret /*caret*/) {
  while (pending_.empty()) read_line();
  const screen::Key key = pending_.front();
  pending_.pop_front();
  return key;
}

screen::Date HeadlessHost::today() {
  return clock_();
}

// Takes what the stream buffer holds, waiting for input only when it holds none; returns false at
// the end of input.
bool HeadlessHost::take_input() {
  if (std::char_traits<char>::eq_int_type(input_.sgetc(), std::char_traits<char>::eof())) {
    return false;
  }
  // As much as it holds now, which it hands over without waiting for more.
  const std::streamsize held = std::max<std::streamsize>(input_.in_avail(), 1);
  taken_at_ = 0;
  taken_end_ = static_cast<std::size_t>(
      input_.sgetn(taken_.data(), std::min(held, static_cast<std::streamsize>(taken_.size()))));
  return taken_end_ > 0;
}

void HeadlessHost::read_line() {
  std::string& line = line_;
  line.clear();
  bool too_long = false;
  bool ended_by_newline = false;
  while (taken_at_ < taken_end_ || take_input()) {
    const char* begin = taken_.data() + taken_at_;
    const std::size_t left = taken_end_ - taken_at_;
    const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', left));
    const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - begin) : left;
    // Past the longest line, the rest is read to the line end but none of it kept.
    const std::size_t room = longest_line - std::min(line.size(), longest_line);
    if (length > room) too_long = true;
    line.append(begin, std::min(length, room));
    taken_at_ += length;
    if (newline != nullptr) {
      ++taken_at_;
      ended_by_newline = true;
      break;
    }
  }
  if (!ended_by_newline && line.empty() && !too_long) throw screen::RunEnded{};
  if (!line.empty() && line.back() == '\r') line.pop_back();

  if (too_long) {
    pending_.push_back(screen::Key::of(screen::Key::Code::refuse_long_line));
    return;
  }
  const auto decoded = screen::decode_utf8_strict(line);
  bool acceptable = decoded.has_value();
  if (acceptable) {
    for (const char32_t ch : *decoded) acceptable = acceptable && screen::is_printable(ch);
  }
  if (!acceptable) {
    pending_.push_back(screen::Key::of(screen::Key::Code::refuse_line));
    return;
  }
  for (const char32_t ch : *decoded) pending_.push_back(screen::Key::text(ch));
  pending_.push_back(screen::Key::of(screen::Key::Code::enter));
}

}  // namespace host
