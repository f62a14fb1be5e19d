#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

/// What a window should show: 0xRRGGBB pixels row by row, and rectangles of it that may show
/// anything (the caret).
struct ExpectedPicture {
  struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::vector<Box> ignored;
};

/// An X client on $DISPLAY that watches the top-level windows other clients open from now on,
/// learns of every drawing into them from the DAMAGE extension as the X server does it, and
/// types into them through XTEST. A window's picture counts as on the screen when the server
/// reports the drawing after which the window's contents read back as the picture.
class WindowWatch {
 public:
  using Clock = std::chrono::steady_clock;

  /// Connects to $DISPLAY; throws std::runtime_error if there is none or it lacks DAMAGE or
  /// XTEST.
  WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;
  ~WindowWatch();

  /// Forgets the windows watched so far and the drawings reported for them.
  void reset();

  struct Seen {
    Clock::time_point at;   // when the server reported the drawing that completed the picture
    int frames_before = 0;  // drawings reported before it since the last wait
  };

  /// Waits until a watched window shows `picture`; throws std::runtime_error after `timeout`.
  Seen wait_for(const ExpectedPicture& picture, Clock::duration timeout);

  /// Waits until no drawing has been reported for `quiet` (at most `longest`); returns how many
  /// were reported meanwhile.
  int settle(Clock::duration quiet, Clock::duration longest);

  /// Returns how many drawings are reported during `period`.
  int frames_during(Clock::duration period);

  /// Gives the keyboard focus to the window last seen showing a picture and presses and
  /// releases the key `keysym` there.
  void press(unsigned long keysym);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench
