#include "headless_run.hpp"

#include <sstream>

#include "host/headless/headless_host.hpp"
#include "program/prism.hpp"
#include "screen/host.hpp"
#include "screen/runtime.hpp"

namespace testing_support {
namespace {

class Recorder final : public program::Observer {
 public:
  explicit Recorder(HeadlessRun& run) : run_(run) {}
  void pass_begun() override { ++run_.passes; }
  void colour_traced(const program::ProgramState& state) override { run_.traced.push_back(state); }

 private:
  HeadlessRun& run_;
};

}  // namespace

HeadlessRun run_headless(const std::string& input, screen::Language language,
                         const program::Glass& glass) {
  HeadlessRun run;
  std::istringstream in(input);
  host::HeadlessHost host(*in.rdbuf(), [] { return screen::Date{2000, 1, 1}; });
  screen::Runtime runtime(run.screen, host);
  runtime.set_language(language);
  Recorder recorder(run);
  program::Prism prism(runtime, &recorder, glass);
  try {
    prism.bas_main();
  } catch (const screen::RunEnded&) {
    run.final_state = prism;
  }
  return run;
}

}  // namespace testing_support
