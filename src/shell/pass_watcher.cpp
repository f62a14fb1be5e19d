#include "shell/pass_watcher.hpp"

#include <cstddef>

#include "program/total_reflection.hpp"

namespace shell {

void PassWatcher::pass_begun() {
  pass_ = host::PassReport{};
  if (next_ != nullptr) next_->pass_begun();
}

void PassWatcher::colour_traced(const program::ProgramState& state) {
  if (next_ != nullptr) next_->colour_traced(state);
  // In degrees as the readout has them: each angle divided by PAI_DEG in double precision.
  pass_.s1 = state.S1 / state.PAI_DEG;
  const int colour = static_cast<int>(state.I);
  if (colour < 1 || colour > static_cast<int>(pass_.colours.size())) return;
  pass_.colours[static_cast<std::size_t>(colour - 1)] =
      host::ColourAngles{state.S2 / state.PAI_DEG, state.S3 / state.PAI_DEG,
                         state.S4 / state.PAI_DEG, program::totally_reflected(state)};
  if (colour == 1) {  // the last colour of the pass
    log_.latest = pass_;
    ++log_.count;
  }
}

}  // namespace shell
