#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/window/window_texts.hpp"

namespace host {

/// A short notice over the picture: a first line saying what happened and a second with the
/// detail (a file name, a reason).
struct Notice {
  std::string title;
  std::string detail;
  friend bool operator==(const Notice&, const Notice&) = default;
};

/// Returns the notice that a screenshot was saved at `path`, in the language of `texts`.
Notice saved_notice(std::string path, const WindowTexts& texts = japanese_window_texts);

/// Returns the notice that a screenshot could not be saved, for the error `message` the program
/// writes to standard error (its leading "prism: " left out), in the language of `texts`.
Notice not_saved_notice(std::string_view message, const WindowTexts& texts = japanese_window_texts);

/// Returns the notice that the --scale `asked` for did not fit and the window opens at `shown`, in
/// the language of `texts`.
Notice lowered_scale_notice(int asked, int shown, const WindowTexts& texts = japanese_window_texts);

/// What the window shows over the picture of its own, outside the program's planes, and when: the
/// hint at the start, until the first key; the help, from F1 until any key; a notice, for two
/// seconds; the line saying which colours a pass reflected totally, from the pass until the next
/// key. Keys that close the help go no further. Every change counts up `version()`, so that
/// the window presents again exactly when what it shows changes.
class Overlays {
 public:
  using Clock = std::chrono::steady_clock;

  /// How long a notice shows.
  static constexpr Clock::duration notice_time = std::chrono::seconds(2);

  /// A key went down, `key` naming it. Returns true if it closed the help and so must go no
  /// further, nor any text it types, nor its repeats, until it comes up again.
  bool key_down(int key);

  /// The key `key` came up.
  void key_up(int key);

  /// Every key is up, as far as the window knows: it lost the keyboard's focus.
  void keys_released() { closing_key_.reset(); }

  /// Text was typed. Returns true if it must go no further: it closed the help, or it comes from
  /// the key that did.
  bool text_typed();

  /// The picture was tapped or clicked. Returns true if that closed the help.
  bool tapped();

  /// Shows the help.
  void show_help();

  /// Shows `line` at the foot of the picture until the next key, or no line if it is empty.
  void show_line(std::optional<std::string> line);

  /// Shows `notice` from `now` on, in place of any earlier one.
  void show_notice(Notice notice, Clock::time_point now);

  /// Takes away the notice if its time is up at `now`.
  void expire(Clock::time_point now);

  /// Returns when the notice shown is to go, if one is.
  [[nodiscard]] std::optional<Clock::time_point> notice_ends() const;

  [[nodiscard]] bool hint_shown() const { return hint_; }
  [[nodiscard]] bool help_shown() const { return help_; }
  [[nodiscard]] const std::optional<Notice>& notice() const { return notice_; }
  [[nodiscard]] const std::optional<std::string>& line() const { return line_; }
  /// Returns whether anything shows at all.
  [[nodiscard]] bool any() const {
    return hint_ || help_ || notice_.has_value() || line_.has_value();
  }
  [[nodiscard]] std::uint64_t version() const { return version_; }

 private:
  bool hint_ = true;
  bool help_ = false;
  std::optional<Notice> notice_;
  std::optional<std::string> line_;
  Clock::time_point notice_end_{};
  std::optional<int> closing_key_;  // the key that closed the help, until it comes up
  std::uint64_t version_ = 0;

  void clear_line();
};

}  // namespace host
