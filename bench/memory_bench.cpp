#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Writes `lines` angles that change from line to line (0 to 89 over and over), so that each is
// kept in the input history, to a new file and returns its descriptor, read from the start.
int angles_file(std::int64_t lines) {
  char path[] = "/tmp/prism-memory-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return -1;
  unlink(path);
  std::string chunk;
  for (std::int64_t line = 0; line < lines; ++line) {
    chunk += std::to_string(line % 90);
    chunk += '\n';
    if (chunk.size() > 65536 || line + 1 == lines) {
      if (write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) {
        close(fd);
        return -1;
      }
      chunk.clear();
    }
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// The peak resident memory of `prism --headless` over as many accepted lines as the argument
// says, in the counter peak_rss_kib: it stays flat from a thousand lines to ten million. The time
// is the whole run's.
void BM_HeadlessPeakMemory(benchmark::State& state) {
  const int input = angles_file(state.range(0));
  if (input < 0) {
    state.SkipWithError("cannot write the input file");
    return;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, input, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  char binary[] = PRISM_BINARY;
  char headless[] = "--headless";
  char* argv[] = {binary, headless, nullptr};
  for (auto _ : state) {
    lseek(input, 0, SEEK_SET);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary, &files, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start " PRISM_BINARY);
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("prism --headless did not exit with status 0");
      break;
    }
    state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
  }
  posix_spawn_file_actions_destroy(&files);
  close(input);
}
// Ten million lines take a minute or more: one run of each, whatever --benchmark_repetitions says.
BENCHMARK(BM_HeadlessPeakMemory)
    ->ArgName("lines")
    ->Arg(1000)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
