#pragma once

#include "screen/host.hpp"

namespace bench {

/// A host with no events and no keys, as a headless run has between prompts.
class QuietHost final : public screen::Host {
 public:
  void service(const screen::Screen& /*screen*/) override {}
  screen::Key wait_key(const screen::Screen& /*screen*/, screen::Caret /*caret*/) override {
    throw screen::RunEnded{};
  }
  screen::Date today() override { return {2024, 5, 6}; }
};

}  // namespace bench
