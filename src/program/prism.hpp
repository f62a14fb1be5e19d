#pragma once

#include <string_view>

#include "program/english_texts.hpp"
#include "program/glass.hpp"
#include "program/state.hpp"
#include "screen/runtime.hpp"

namespace program {

/// Hears of the program's progress, for the trace a teacher can ask for.
class Observer {
 public:
  Observer() = default;
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;
  virtual ~Observer() = default;

  /// A new angle has been entered and its colour loop begins.
  virtual void pass_begun() = 0;
  /// The ray of colour I has been traced; `state` holds its values.
  virtual void colour_traced(const ProgramState& state) = 0;
};

/// The refraction demonstration: a flat run of numbered statements over the program's global
/// variables, calling the screen runtime for everything it shows and reads. Its texts are shown in
/// the runtime's language.
class Prism : public ProgramState {
 public:
  /// Makes the program on `runtime`; `observer` (may be null) hears of every traced colour. The
  /// prism is of `glass`: its indices fill N, and the instruction line names it unless it is the
  /// program's own.
  explicit Prism(screen::Runtime& runtime, Observer* observer = nullptr,
                 const Glass& glass = own_glass());

  /// Runs the program from its first statement. It never returns: the run ends when the host
  /// ends it (RunEnded) or a fault does (screen::Fault).
  [[noreturn]] void bas_main();

 protected:
  // The groups of statements bas_main runs; a subclass may run one alone, to time or check it.
  void startup_state();     // [13]..[33]
  void screen_setup();      // [118]..[138], the subroutine called at [34]
  void clamp_angle();       // [53]..[55], S1 typed in degrees to radians in 0..90 degrees
  void ray_trace();         // [59]..[76], for colour I
  void readout_and_rays();  // [78]..[92], for colour I

 private:
  // Returns one of the program's texts in the runtime's language.
  [[nodiscard]] std::string_view in_language(std::string_view japanese) const {
    return program::in_language(rt_.language(), japanese);
  }

  screen::Runtime& rt_;
  Observer* observer_;
  const Glass& glass_;
};

}  // namespace program
