// Runs PASSES whole passes of a headless run at the angle DEGREES, from the prompt to the prompt,
// for callgrind to count their instructions: the benchmark takes the difference between two
// counts of passes, which leaves out start-up and the screen's set-up.
// Usage: pass_count DEGREES PASSES
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/headless/headless_host.hpp"
#include "program/prism.hpp"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::string input;
  for (int pass = std::atoi(argv[2]); pass > 0; --pass) input += std::string(argv[1]) + "\n";
  std::istringstream lines(input);
  host::HeadlessHost host(*lines.rdbuf(), [] { return screen::Date{2024, 5, 6}; });
  screen::Screen screen;
  screen::Runtime runtime(screen, host);
  program::Prism prism(runtime);
  try {
    prism.bas_main();
  } catch (const screen::RunEnded&) {
  }
  return 0;
}
