#include "host/headless/headless_host.hpp"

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

void HeadlessHost::read_line() {
  std::string line;
  bool too_long = false;
  bool ended_by_newline = false;
  for (int c = input_.sbumpc(); c != std::char_traits<char>::eof(); c = input_.sbumpc()) {
    if (c == '\n') {
      ended_by_newline = true;
      break;
    }
    if (line.size() < longest_line) {
      line.push_back(static_cast<char>(c));
    } else {
      too_long = true;  // keep reading to the end of the line, but keep none of it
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
