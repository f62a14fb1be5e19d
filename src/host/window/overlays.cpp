#include "host/window/overlays.hpp"

#include <string>
#include <utility>

#include "host/window/pass_report.hpp"

namespace host {

Notice saved_notice(std::string path, const WindowTexts& texts) {
  return Notice{texts.screenshot_saved_notice, std::move(path)};
}

Notice not_saved_notice(std::string_view message, const WindowTexts& texts) {
  constexpr std::string_view program = "prism: ";
  if (message.starts_with(program)) message.remove_prefix(program.size());
  return Notice{texts.screenshot_failed_notice, std::string(message)};
}

Notice lowered_scale_notice(int asked, int shown, const WindowTexts& texts) {
  return Notice{texts.scale_lowered_title, fill_in(texts.scale_lowered_detail,
                                                   {std::to_string(asked), std::to_string(shown)})};
}

void Overlays::clear_line() {
  if (line_) {
    line_.reset();
    ++version_;
  }
}

void Overlays::show_line(std::optional<std::string> line) {
  if (line && line->empty()) line.reset();
  if (line == line_) return;
  line_ = std::move(line);
  ++version_;
}

bool Overlays::key_down(int key) {
  clear_line();
  if (hint_) {
    hint_ = false;
    ++version_;
  }
  if (closing_key_ == key) return true;  // held down: its repeats close nothing more
  closing_key_.reset();                  // another key: the one that closed the help is up
  if (!help_) return false;
  help_ = false;
  closing_key_ = key;
  ++version_;
  return true;
}

void Overlays::key_up(int key) {
  if (closing_key_ == key) closing_key_.reset();
}

bool Overlays::text_typed() {
  clear_line();
  if (hint_) {
    hint_ = false;
    ++version_;
  }
  if (closing_key_) return true;
  if (!help_) return false;
  // Typed through an input method without a key of its own: it closes the help too.
  help_ = false;
  ++version_;
  return true;
}

bool Overlays::tapped() {
  if (!help_) return false;
  help_ = false;
  ++version_;
  return true;
}

void Overlays::show_help() {
  hint_ = false;
  help_ = true;
  ++version_;
}

void Overlays::show_notice(Notice notice, Clock::time_point now) {
  notice_ = std::move(notice);
  notice_end_ = now + notice_time;
  ++version_;
}

void Overlays::expire(Clock::time_point now) {
  if (notice_ && now >= notice_end_) {
    notice_.reset();
    ++version_;
  }
}

std::optional<Overlays::Clock::time_point> Overlays::notice_ends() const {
  if (!notice_) return std::nullopt;
  return notice_end_;
}

}  // namespace host
