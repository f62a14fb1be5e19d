#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "screen/host.hpp"

namespace host {

/// What a presented frame shows: the screen at one generation, with the caret or without it, and
/// what the window draws over it of its own at one version.
struct Picture {
  std::uint64_t generation = 0;
  std::optional<screen::Caret> caret;  // shown only while the prompt waits
  std::uint64_t overlays = 0;
};

/// Decides when the window presents a frame. While the program waits, any change is presented at
/// once. While it runs, a change is presented only once a frame interval has passed both since it
/// last resumed from waiting and since the last frame: a pass that ends within one interval
/// presents nothing until the prompt waits again, so all its rays appear together in one frame,
/// and a long pass shows its progress at most once per interval.
class PresentRule {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PresentRule(Clock::duration frame_interval) : frame_interval_(frame_interval) {}

  /// The program resumes running at `now`: it has got a key, or the run starts.
  void resumed(Clock::time_point now) { resumed_at_ = now; }

  /// Returns whether `picture` should be presented now, while the program runs.
  [[nodiscard]] bool due_while_running(const Picture& picture, Clock::time_point now) const;

  /// Returns whether `picture` should be presented before the program waits for a key.
  [[nodiscard]] bool due_before_waiting(const Picture& picture) const;

  /// `picture` was presented at `now`.
  void presented(const Picture& picture, Clock::time_point now);

  /// The window no longer shows what was presented last (it was exposed, resized or switched to or
  /// from fullscreen, or its renderer was reset): the next picture counts as changed.
  void picture_lost() { presented_.reset(); }

 private:
  [[nodiscard]] bool changed(const Picture& picture) const;

  Clock::duration frame_interval_;
  Clock::time_point resumed_at_{};
  Clock::time_point presented_at_{};
  std::optional<Picture> presented_;
};

}  // namespace host
