#pragma once

#include "host/window/pass_report.hpp"
#include "program/prism.hpp"

namespace shell {

/// Hears of every traced colour and, once a pass has traced all seven, writes what it traced into
/// a PassLog for the window: the angles as the readout prints them, and which colours were
/// reflected totally. It hands everything on to `next` (may be null) as well.
class PassWatcher final : public program::Observer {
 public:
  PassWatcher(host::PassLog& log, program::Observer* next) : log_(log), next_(next) {}

  /// Returns the observer it hands everything on to.
  [[nodiscard]] program::Observer* next() const { return next_; }

  void pass_begun() override;
  void colour_traced(const program::ProgramState& state) override;

 private:
  host::PassLog& log_;
  program::Observer* next_;
  host::PassReport pass_;
};

}  // namespace shell
