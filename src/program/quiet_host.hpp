#pragma once

#include "screen/host.hpp"

namespace program {

/// A host with nothing to service and no keys, for running the program's statements outside its
/// run: to trace a single ray, or to draw a view of its own onto a screen of its own.
class QuietHost final : public screen::Host {
 public:
  void service(const screen::Screen& /*screen*/) override {}
  screen::Key wait_key(const screen::Screen& /*screen*/, screen::Caret /*caret*/) override {
    throw screen::RunEnded{};
  }
  screen::Date today() override { return screen::Date{2000, 1, 1}; }
};

}  // namespace program
