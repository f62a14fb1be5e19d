#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "statistics.hpp"

extern char** environ;

namespace {

// The whole headless process, `prism --headless` with empty standard input: it starts, sets up
// the screen, reaches the first prompt, finds the end of input there and exits.
void BM_HeadlessProcessToFirstPromptAndExit(benchmark::State& state) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  char binary[] = PRISM_BINARY;
  char headless[] = "--headless";
  char* argv[] = {binary, headless, nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, binary, &files, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start " PRISM_BINARY);
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("prism --headless did not exit with status 0");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&files);
}
BENCHMARK(BM_HeadlessProcessToFirstPromptAndExit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::with_minimum);

}  // namespace
