#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/window/expand_frame.hpp"
#include "system/png_file.hpp"
#include "process_run.hpp"
#include "screen/frame.hpp"
#include "statistics.hpp"
#include "window_watch.hpp"

// The program's start-up against the floor of the machine: each iteration runs prism and a
// minimal program that does the same visible work, one after the other (in turns, so that a
// drift of the machine's speed moves both), and reports prism's time; the counters give the
// floor's time and the median of the pairs' ratios. PRISM_BENCH_PRISM names another prism
// binary to time (an older build, say).
namespace {

using Clock = std::chrono::steady_clock;
constexpr double mebibyte = 1024.0 * 1024.0;

std::string prism_binary() {
  const char* other = std::getenv("PRISM_BENCH_PRISM");
  return other != nullptr && *other != '\0' ? other : PRISM_BINARY;
}

// A folder of its own for the files of one benchmark, removed afterwards.
class Scratch {
 public:
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/prism-bench.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    path_ = pattern;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }

  [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }
  [[nodiscard]] std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }

 private:
  std::string path_;
};

std::string read_all(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The screen a headless run leaves after `input`, as a PNG in `scratch`.
std::string headless_screenshot(const Scratch& scratch, const std::string& name,
                                const std::string& input) {
  std::string png = scratch.file(name + ".png");
  bench::run_timed(
      {{prism_binary(), "--headless", "--screenshot", png}, scratch.write(name + ".txt", input)});
  return png;
}

// The text cells of the hint that the window shows over the picture at the start, until the first
// key: columns 60 to 79 of rows 22 to 24.
constexpr bench::ExpectedPicture::Box hint_cells{60, 22, 20, 3};

// The text rows at the foot, below the program's last line, where the window names the colours
// that a pass reflected totally (red does at 45 degrees).
constexpr bench::ExpectedPicture::Box reflection_line_cells{0, 23, 80, 2};

// The 640x400 picture of a saved screen as a window at `scale` shows it, the caret's cell at
// the prompt left out, and the text cells `own` (what the window draws of its own over it).
bench::ExpectedPicture window_picture(const std::string& png, int scale,
                                      std::optional<bench::ExpectedPicture::Box> own = {}) {
  const host::IndexedPng saved = host::read_indexed_png(png);
  bench::ExpectedPicture picture;
  picture.width = screen::IndexedFrame::width * scale;
  picture.height = screen::IndexedFrame::height * scale;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height));
  host::expand_frame(saved.frame, saved.palette, scale, picture.pixels.data(), picture.width * 4);
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFFU;
  constexpr int caret_column = 67;
  constexpr int caret_row = 15;
  std::vector<bench::ExpectedPicture::Box> cells{{caret_column, caret_row, 1, 1}};
  if (own) cells.push_back(*own);
  for (const auto& box : cells) {
    picture.ignored.push_back(
        {box.x * screen::cell_width * scale, box.y * screen::cell_height * scale,
         box.width * screen::cell_width * scale, box.height * screen::cell_height * scale});
  }
  return picture;
}

bench::ExpectedPicture plain_picture(int scale, std::uint32_t colour) {
  bench::ExpectedPicture picture;
  picture.width = screen::IndexedFrame::width * scale;
  picture.height = screen::IndexedFrame::height * scale;
  picture.pixels.assign(
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), colour);
  return picture;
}

// The whole headless process, `prism --headless` with empty standard input: it starts, sets up
// the screen, reaches the first prompt, finds the end of input there and exits.
void BM_HeadlessProcessToFirstPromptAndExit(benchmark::State& state) {
  const bench::Command prism{{prism_binary(), "--headless"}};
  for (auto _ : state) {
    try {
      bench::run_timed(prism);
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      break;
    }
  }
}
BENCHMARK(BM_HeadlessProcessToFirstPromptAndExit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::with_minimum);

// One angle, headless, with the text screen and the screenshot written, against the floor: a C
// program that writes the same PNG (checked byte for byte) with the same libpng, from the rows
// compiled into it, and the same program built as C++, which loads the shared C++ runtime. With `replacing` 0 every
// run writes new files (removed beforehand, untimed); with 1 each run replaces the files of the
// run before, which prism brings to disk before the rename.
void BM_HeadlessOneAngleAgainstPngFloor(benchmark::State& state) {
  const bool replacing = state.range(0) != 0;
  try {
    const Scratch scratch;
    const std::string input = scratch.write("angle.txt", "45\n");
    const std::string text = scratch.file("screen.txt");
    const std::string png = scratch.file("screen.png");
    const std::string floor_png = scratch.file("floor.png");
    const bench::Command prism{{prism_binary(), "--headless", "--text", text, "--screenshot", png},
                               input};
    bench::run_timed(prism);
    // The floor compresses as this program does; an older build (PRISM_BENCH_PRISM) may have
    // used zlib's default level.
    bench::Command floor{{PRISM_FLOOR_PNG, floor_png}};
    bench::run_timed(floor);
    if (read_all(floor_png) != read_all(png)) {
      floor.arguments.emplace_back("default");
      bench::run_timed(floor);
    }
    if (read_all(floor_png) != read_all(png)) {
      state.SkipWithError("the floor program does not write the same PNG as prism");
      return;
    }
    bench::Command cxx_floor = floor;
    cxx_floor.arguments.front() = PRISM_FLOOR_PNG_CXX;
    const auto timed = [&](const bench::Command& command) {
      if (!replacing) {
        for (const std::string& path : {text, png, floor_png}) std::remove(path.c_str());
      }
      return bench::run_timed(command);
    };

    // In turns: prism, the C floor, the C++ floor, then the next round in another order.
    std::vector<double> floors;
    std::vector<double> cxx_floors;
    std::vector<double> ratios;
    std::vector<double> cxx_ratios;
    for (auto _ : state) {
      double own = 0;
      double floor_seconds = 0;
      double cxx_floor_seconds = 0;
      switch (ratios.size() % 3) {
        case 0:
          own = timed(prism);
          floor_seconds = timed(floor);
          cxx_floor_seconds = timed(cxx_floor);
          break;
        case 1:
          floor_seconds = timed(floor);
          cxx_floor_seconds = timed(cxx_floor);
          own = timed(prism);
          break;
        default:
          cxx_floor_seconds = timed(cxx_floor);
          own = timed(prism);
          floor_seconds = timed(floor);
          break;
      }
      state.SetIterationTime(own);
      floors.push_back(floor_seconds);
      cxx_floors.push_back(cxx_floor_seconds);
      ratios.push_back(own / floor_seconds);
      cxx_ratios.push_back(own / cxx_floor_seconds);
    }
    state.counters["floor_ms"] = bench::median(floors) * 1e3;
    state.counters["x_floor"] = bench::median(ratios);
    state.counters["cxx_floor_ms"] = bench::median(cxx_floors) * 1e3;
    state.counters["x_cxx_floor"] = bench::median(cxx_ratios);
    // The peaks need ptrace, which some sandboxes refuse: the times stand without them.
    try {
      state.counters["peak_MiB"] =
          static_cast<double>(bench::peak_resident_bytes(prism)) / mebibyte;
      state.counters["floor_peak_MiB"] =
          static_cast<double>(bench::peak_resident_bytes(floor)) / mebibyte;
    } catch (const std::exception& error) {
      state.SetLabel(std::string("no peak: ") + error.what());
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_HeadlessOneAngleAgainstPngFloor)
    ->ArgName("replacing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60)
    ->Apply(bench::with_minimum);

// One window's run as a user sees it: from the start to its first picture on the screen, and
// from Enter (after typing 45) to the next; what it holds in memory at its first prompt.
struct WindowRun {
  double to_first = 0;
  double enter_to_next = 0;
  int frames_before_first = 0;
  bench::Residence memory;
};

WindowRun run_window(bench::WindowWatch& watch, const bench::Command& command,
                     const bench::ExpectedPicture& first, const bench::ExpectedPicture& next) {
  using std::chrono::milliseconds;
  watch.reset();
  WindowRun run;
  const auto started = Clock::now();
  const pid_t pid = bench::start(command);
  try {
    const auto shown = watch.wait_for(first, std::chrono::seconds(10));
    run.to_first = std::chrono::duration<double>(shown.at - started).count();
    run.frames_before_first = shown.frames_before;
    watch.settle(milliseconds(100), milliseconds(2000));
    run.memory = bench::residence(pid);
    watch.press(XK_4);
    watch.press(XK_5);
    watch.settle(milliseconds(100), milliseconds(2000));
    const auto pressed = Clock::now();
    watch.press(XK_Return);
    run.enter_to_next =
        std::chrono::duration<double>(watch.wait_for(next, std::chrono::seconds(10)).at - pressed)
            .count();
  } catch (...) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    throw;
  }
  kill(pid, SIGTERM);
  bench::wait_success(pid, command.arguments.front());
  return run;
}

constexpr int window_scale = 2;

// prism's window, from the start to the prompt on the screen, against a minimal SDL2 program
// that opens the same window, writes its surface and presents it, as prism does (x_floor, paired
// run by run), and one that draws through SDL's default renderer (renderer_floor_ms); counters give Enter
// to the rays on the screen, and the resident and proportional set sizes at the first prompt.
void BM_WindowStartAgainstSdlFloor(benchmark::State& state) {
  try {
    bench::WindowWatch watch;
    const Scratch scratch;
    const auto prompt =
        window_picture(headless_screenshot(scratch, "prompt", ""), window_scale, hint_cells);
    const auto rays = window_picture(headless_screenshot(scratch, "rays", "45\n"), window_scale,
                                     reflection_line_cells);
    const auto floor_first = plain_picture(window_scale, 0x2060A0);
    const auto floor_next = plain_picture(window_scale, 0xA06020);
    const std::string scale = std::to_string(window_scale);
    const bench::Command prism{{prism_binary(), "--scale", scale}};
    const bench::Command renderer_floor{{PRISM_FLOOR_WINDOW, "renderer", scale}};
    const bench::Command surface_floor{{PRISM_FLOOR_WINDOW, "surface", scale}};

    std::vector<WindowRun> own;
    std::vector<WindowRun> renderer;
    std::vector<WindowRun> surface;
    std::vector<double> ratios;
    for (auto _ : state) {
      // prism and the surface floor by turns, the one first and then the other; the renderer
      // floor, which prism's window no longer matches, every other round.
      if (own.size() % 2 == 1) {
        surface.push_back(run_window(watch, surface_floor, floor_first, floor_next));
        renderer.push_back(run_window(watch, renderer_floor, floor_first, floor_next));
      }
      own.push_back(run_window(watch, prism, prompt, rays));
      if (own.size() % 2 == 1) {
        surface.push_back(run_window(watch, surface_floor, floor_first, floor_next));
      }
      state.SetIterationTime(own.back().to_first);
      ratios.push_back(own.back().to_first / surface.back().to_first);
    }
    const auto median_of = [](const std::vector<WindowRun>& runs, auto field) {
      std::vector<double> values;
      values.reserve(runs.size());
      for (const WindowRun& run : runs) values.push_back(field(run));
      return bench::median(values);
    };
    const auto first = [](const WindowRun& run) { return run.to_first * 1e3; };
    const auto enter = [](const WindowRun& run) { return run.enter_to_next * 1e3; };
    const auto rss = [](const WindowRun& run) {
      return static_cast<double>(run.memory.rss) / mebibyte;
    };
    const auto pss = [](const WindowRun& run) {
      return static_cast<double>(run.memory.pss) / mebibyte;
    };
    const auto before = [](const WindowRun& run) {
      return static_cast<double>(run.frames_before_first);
    };
    state.counters["x_floor"] = bench::median(ratios);
    state.counters["renderer_floor_ms"] = median_of(renderer, first);
    state.counters["surface_floor_ms"] = median_of(surface, first);
    state.counters["enter_ms"] = median_of(own, enter);
    state.counters["renderer_floor_enter_ms"] = median_of(renderer, enter);
    state.counters["surface_floor_enter_ms"] = median_of(surface, enter);
    state.counters["frames_before_prompt"] = median_of(own, before);
    state.counters["rss_MiB"] = median_of(own, rss);
    state.counters["pss_MiB"] = median_of(own, pss);
    state.counters["renderer_floor_rss_MiB"] = median_of(renderer, rss);
    state.counters["surface_floor_rss_MiB"] = median_of(surface, rss);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_WindowStartAgainstSdlFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Apply(bench::with_minimum);

// The window idle at the prompt: the frames it presents and the processor time it takes over
// two seconds, its start-up and the frames of its first prompt settled first.
void BM_WindowIdleAtPrompt(benchmark::State& state) {
  try {
    bench::WindowWatch watch;
    const Scratch scratch;
    const auto prompt =
        window_picture(headless_screenshot(scratch, "prompt", ""), window_scale, hint_cells);
    const bench::Command prism{{prism_binary(), "--scale", std::to_string(window_scale)}};
    for (auto _ : state) {
      watch.reset();
      const pid_t pid = bench::start(prism);
      watch.wait_for(prompt, std::chrono::seconds(10));
      watch.settle(std::chrono::milliseconds(300), std::chrono::seconds(2));
      const double cpu_before = bench::processor_seconds(pid);
      const auto began = Clock::now();
      const int frames = watch.frames_during(std::chrono::seconds(2));
      const double period = std::chrono::duration<double>(Clock::now() - began).count();
      const double cpu = bench::processor_seconds(pid) - cpu_before;
      kill(pid, SIGTERM);
      bench::wait_success(pid, "prism");
      state.SetIterationTime(period);
      state.counters["idle_frames"] = frames;
      state.counters["idle_cpu_percent"] = cpu / period * 100;
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_WindowIdleAtPrompt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
