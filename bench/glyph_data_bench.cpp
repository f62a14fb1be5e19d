#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "font/glyph_file.hpp"
#include "statistics.hpp"

extern char** environ;

namespace {

// Opening the glyph data the build made from bytes already in memory, as the browser does with
// the file it fetched at start-up: the bytes copied and checked, no glyph decoded yet.
void BM_LoadGlyphData(benchmark::State& state) {
  std::ifstream in(PRISM_GLYPH_DATA, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  for (auto _ : state) {
    font::GlyphFile glyphs(bytes, "the build's glyph data");
    benchmark::DoNotOptimize(&glyphs);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadGlyphData)->Unit(benchmark::kMillisecond)->Apply(bench::with_minimum);

// The build step that makes the glyph data: make_glyph_data spawned and waited for, which finds
// Unifont JP, lists code page 932, renders each character and writes the file.
void BM_MakeGlyphData(benchmark::State& state) {
  const std::filesystem::path output =
      std::filesystem::temp_directory_path() /
      ("prism-bench-glyphs-" + std::to_string(static_cast<long>(getpid())) + ".bin");
  std::string tool = PRISM_MAKE_GLYPH_DATA;
  std::string path = output.string();
  char* argv[] = {tool.data(), path.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start " PRISM_MAKE_GLYPH_DATA);
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("make_glyph_data did not exit with status 0");
      break;
    }
  }
  std::filesystem::remove(output);
}
BENCHMARK(BM_MakeGlyphData)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::with_minimum);

}  // namespace
