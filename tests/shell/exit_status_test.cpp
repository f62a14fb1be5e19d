#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "files.hpp"
#include "system/png_file.hpp"
#include "process.hpp"

namespace {

namespace fs = std::filesystem;

using testing_support::Finished;
using testing_support::Launch;
using testing_support::read_file;

// Runs the prism binary as a user would, with no display, in a folder of its own.
class PrismProcess : public testing::Test {
 protected:
  Finished run(const std::vector<std::string>& arguments, const std::string& input = "") {
    Launch launch;
    launch.arguments = arguments;
    launch.input = input;
    return run(launch);
  }

  Finished run(const Launch& launch) { return finish(start(launch, "run"), "run"); }

  // Starts the process; its input and outputs are files named after `name` in dir_.
  pid_t start(Launch launch, const std::string& name) {
    launch.program = PRISM_BINARY;
    return testing_support::start_process(launch, dir_.path(), name);
  }

  // Waits for the process started as `name`, for ten seconds at most (then it is killed and the
  // test fails), and returns how it ended and what it wrote.
  Finished finish(pid_t pid, const std::string& name) {
    return testing_support::finish_process(pid, dir_.path(), name);
  }

  // Returns the names in dir_ other than the runs' own files.
  std::vector<std::string> files_left() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".in" && extension != ".out" && extension != ".err") {
        names.push_back(entry.path().filename().string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TemporaryFolder dir_;
};

TEST_F(PrismProcess, EndOfInputAtThePromptEndsTheHeadlessRunWithStatusZero) {
  const Finished finished = run({"--headless"});
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(finished.err, "");
}

TEST_F(PrismProcess, EndOfInputAfterAnAngleKeepsThePassOnTheTextScreen) {
  const Finished finished = run({"--headless", "--text", "-"}, "45\n");
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(finished.err, "");
  EXPECT_NE(finished.out.find("S1＝ 45.00"), std::string::npos) << finished.out;
}

TEST_F(PrismProcess, AMissingFontFileIsOneLineAndStatusOne) {
  for (const bool headless : {false, true}) {
    SCOPED_TRACE(headless ? "headless with a screenshot" : "window");
    const fs::path picture = dir_ / "shot.png";
    std::vector<std::string> arguments{"--font", "/nonexistent/font.otf"};
    if (headless) arguments.insert(arguments.end(), {"--headless", "--screenshot", picture});
    const Finished finished = run(arguments, "45\n");
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1) << finished.err;
    EXPECT_NE(finished.err.find("/nonexistent/font.otf"), std::string::npos) << finished.err;
    EXPECT_NE(finished.err.find("fonts-unifont"), std::string::npos) << finished.err;
    EXPECT_FALSE(fs::exists(picture));
  }
}

TEST_F(PrismProcess, ADisplayThatIsNotThereIsNoDisplayNotAnInvisibleWindow) {
  // A display number no X server listens on here, from :199 up.
  int number = 199;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  Launch launch;
  launch.environment = {"DISPLAY=:" + std::to_string(number)};
  const Finished finished = run(launch);
  EXPECT_EQ(finished.status, 1);
  EXPECT_EQ(finished.err.rfind("prism: no display to open the window on (x11: ", 0), 0U)
      << finished.err;
  EXPECT_NE(finished.err.find("run prism --headless"), std::string::npos) << finished.err;
  EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1) << finished.err;
}

// A display that accepts the connection and never answers (a stale ssh -X forwarding): here a
// socket on 127.0.0.1 that listens and reads nothing. The run ends with the no-display message
// when the time limit is up, or sooner at a stop signal.
TEST_F(PrismProcess, ADisplayThatNeverAnswersIsNoDisplay) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int number = 50;
  for (; number < 150; ++number) {
    address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
  }
  ASSERT_LT(number, 150) << "no free port for a display";
  ASSERT_EQ(listen(listener, 4), 0);
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "waited out");
    Launch launch;
    launch.environment = {"DISPLAY=127.0.0.1:" + std::to_string(number)};
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = start(launch, "run");
    if (stopped) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(pid, SIGTERM);
    }
    const Finished finished = finish(pid, "run");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err.rfind("prism: no display to open the window on (the display 127.0.0.1:", 0),
              0U)
        << finished.err;
    EXPECT_LT(took, std::chrono::seconds(stopped ? 2 : 6)) << "a liveness bound, not a speed target";
  }
  close(listener);
}

TEST_F(PrismProcess, AFontThatIsNoRegularFileIsRefusedWithoutWaiting) {
  // Nobody writes the FIFO: opening it the usual way would wait for ever.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  for (const char* name : {"fifo", "folder"}) {
    const std::string path = (dir_ / name).string();
    const Finished finished = run({"--headless", "--font", path}, "45\n");
    EXPECT_EQ(finished.status, 1) << name;
    EXPECT_EQ(finished.err, "prism: the font " + path +
                                " is not a regular file (a FIFO, a device or a folder); pass a "
                                "font file with --font\n");
  }
}

TEST_F(PrismProcess, AnOutputPathThatCannotBeWrittenIsReportedBeforeAnythingElse) {
  // Without a display the window would fail too: the output path is told first, and alone.
  for (const char* option : {"--text", "--screenshot"}) {
    const std::string path = (dir_ / "missing" / "out").string();
    const Finished finished = run({option, path});
    EXPECT_EQ(finished.status, 1) << option;
    EXPECT_EQ(finished.err, "prism: cannot write " + path + ": No such file or directory\n");
  }
}

TEST_F(PrismProcess, AFolderThatTakesNoNewFilesIsReportedBeforeTheRun) {
  // A folder the user may not write to: as root, the folder is root's and the run is nobody's.
  // Without a display the window would fail too: the folder is told first, and alone.
  const fs::path locked = dir_ / "locked";
  fs::create_directory(locked);
  Launch launch;
  if (::geteuid() == 0) {
    fs::permissions(dir_.path(), fs::perms::others_exec, fs::perm_options::add);
    launch.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    Launch probe = launch;
    probe.arguments = {"--version"};
    if (run(probe).status != 0) GTEST_SKIP() << "nobody cannot run the program from here";
  } else {
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const std::string path = (locked / "screen.txt").string();
  launch.arguments = {"--text", path};
  const Finished finished = run(launch);
  EXPECT_EQ(finished.status, 1);
  EXPECT_EQ(finished.err, "prism: cannot write " + path + ": Permission denied\n");
  EXPECT_TRUE(fs::is_empty(locked));
  fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(PrismProcess, AScreenshotOntoADeviceWritesTheDeviceAndLeavesItInPlace) {
  // As root a rename would replace the device node itself; a node of its own keeps the test
  // away from the system's /dev/full.
  const fs::path device = dir_ / "full";
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make a device node here (needs root)";
  }
  fs::create_symlink("full", dir_ / "link");
  for (const char* name : {"full", "link"}) {
    const fs::path path = dir_ / name;
    const Finished finished = run({"--headless", "--screenshot", path.string()}, "45\n");
    EXPECT_EQ(finished.status, 1) << name;
    EXPECT_EQ(finished.err, "prism: cannot write " + path.string() + ": No space left on device\n");
  }
  EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(files_left(), (std::vector<std::string>{"full", "link"}));
}

TEST_F(PrismProcess, ALinkPlantedBesideTheTargetIsNeverFollowed) {
  std::ofstream(dir_ / "victim") << "someone's file";
  fs::create_symlink("victim", dir_ / "shot.png.partial");
  const Finished finished =
      run({"--headless", "--screenshot", (dir_ / "shot.png").string()}, "45\n");
  EXPECT_EQ(finished.status, 0) << finished.err;
  EXPECT_TRUE(read_file(dir_ / "victim") == "someone's file") << "the victim was written";
  EXPECT_TRUE(fs::is_symlink(dir_ / "shot.png.partial"));
  EXPECT_NO_THROW(host::read_indexed_png((dir_ / "shot.png").string()));
}

TEST_F(PrismProcess, ConcurrentScreenshotsToOnePathLeaveAWholePng) {
  const fs::path shot = dir_ / "shot.png";
  Launch launch;
  launch.arguments = {"--headless", "--screenshot", shot.string()};
  launch.input = "45\n60\n";
  constexpr int writers = 8;
  std::vector<pid_t> started;
  started.reserve(writers);
  for (int i = 0; i < writers; ++i) {
    started.push_back(start(launch, "writer" + std::to_string(i)));
  }
  for (int i = 0; i < writers; ++i) {
    const Finished finished =
        finish(started[static_cast<std::size_t>(i)], "writer" + std::to_string(i));
    EXPECT_EQ(finished.status, 0) << finished.err;
  }
  EXPECT_NO_THROW(host::read_indexed_png(shot.string()));
  EXPECT_EQ(files_left(), std::vector<std::string>{"shot.png"});
}

TEST_F(PrismProcess, TextOnAFullDiskKeepsTheOldFile) {
  // A file size limit refuses the write as a full disk does, for root too.
  const fs::path text = dir_ / "screen.txt";
  std::ofstream(text) << "the last lesson's screen";
  Launch launch;
  launch.prefix = {"prlimit", "--fsize=100"};
  launch.arguments = {"--headless", "--text", text.string()};
  launch.input = "45\n";
  const Finished finished = run(launch);
  EXPECT_EQ(finished.status, 1);
  EXPECT_EQ(finished.err, "prism: cannot write " + text.string() + ": File too large\n");
  EXPECT_EQ(read_file(text), "the last lesson's screen");
  EXPECT_EQ(files_left(), std::vector<std::string>{"screen.txt"});
}

// Lines that type the angles 1, 2, ..., `count`: a run that stopped early shows a small one.
std::string counting_angles(int count) {
  std::string lines;
  for (int angle = 1; angle <= count; ++angle) lines += std::to_string(angle) + "\n";
  return lines;
}

// Returns the angle the readout of a --text file shows, as printed ("  1.00").
std::string shown_angle(const std::string& text) {
  const std::size_t at = text.find("S1＝");
  return at == std::string::npos ? "" : text.substr(at + std::strlen("S1＝"), 6);
}

TEST_F(PrismProcess, StandardOutputThatCannotBeWrittenIsAFailureWithAMessage) {
  const std::string message = "prism: cannot write standard output: No space left on device\n";
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--headless", "--text", "-"}, {"--help"}, {"--version"}}) {
    Launch launch;
    launch.arguments = arguments;
    launch.input = "45\n";
    launch.stdout_path = "/dev/full";
    const Finished finished = run(launch);
    EXPECT_EQ(finished.status, 1) << arguments.back();
    EXPECT_EQ(finished.err, message) << arguments.back();
  }
}

TEST_F(PrismProcess, TheTraceStopsTheRunAtItsFirstFailedWrite) {
  const fs::path text = dir_ / "screen.txt";
  Launch launch;
  launch.arguments = {"--headless", "--trace", "--text", text.string()};
  launch.input = counting_angles(300);
  launch.stdout_path = "/dev/full";
  const Finished finished = run(launch);
  EXPECT_EQ(finished.status, 1);
  EXPECT_EQ(finished.err, "prism: cannot write standard output: No space left on device\n");
  EXPECT_EQ(shown_angle(read_file(text)), "  1.00") << "the run went on past the first pass";
}

TEST_F(PrismProcess, AReaderThatGoesAwayEndsTheRunQuietlyAsSigpipeDoes) {
  // Ignored by whoever started it, SIGPIPE no longer stops a writer: the write's error must.
  std::array<int, 2> pipe_ends{};
  ASSERT_EQ(pipe2(pipe_ends.data(), O_CLOEXEC), 0);
  close(pipe_ends[0]);
  const fs::path text = dir_ / "screen.txt";
  Launch launch;
  launch.prefix = {"env", "--ignore-signal=PIPE"};
  launch.arguments = {"--headless", "--trace", "--text", text.string()};
  launch.input = counting_angles(300);
  launch.stdout_fd = pipe_ends[1];
  const pid_t pid = start(launch, "run");
  close(pipe_ends[1]);
  const Finished finished = finish(pid, "run");
  EXPECT_EQ(finished.signal, SIGPIPE) << "exit status " << finished.status;
  EXPECT_EQ(finished.err, "");
  EXPECT_EQ(shown_angle(read_file(text)), "  1.00") << "the run went on past the first pass";
}

// A descriptor closed when the program starts is opened on /dev/null (see below), but an output
// that needs it fails as a write there would, rather than vanish; one that nothing writes to
// changes nothing.
TEST_F(PrismProcess, AClosedStandardOutputThatAnOutputNeedsIsReported) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* err;
  } runs[] = {
      {{"--headless", "--text", "-"}, 1, "prism: cannot write standard output: Bad file descriptor\n"},
      {{"--version"}, 1, "prism: cannot write standard output: Bad file descriptor\n"},
      {{"--headless"}, 0, ""},
  };
  for (const auto& expected : runs) {
    SCOPED_TRACE(expected.arguments.back());
    Launch launch;
    launch.arguments = expected.arguments;
    launch.input = "45\n";
    launch.closed = {1};
    const Finished finished = run(launch);
    EXPECT_EQ(finished.status, expected.status);
    EXPECT_EQ(finished.err, expected.err);
  }
}

TEST_F(PrismProcess, AClosedStandardErrorThatAMessageNeedsMakesTheStatusOne) {
  Launch launch;
  launch.arguments = {"--headless", "--text", "-", "--font", (dir_ / "missing.bin").string()};
  launch.input = "45\n";
  launch.closed = {2};
  EXPECT_EQ(run(launch).status, 1);
}

// A stop signal ends a run whose standard output waits for a reader that never reads: what it
// could not write is given up, and said so.
TEST_F(PrismProcess, AStopEndsARunWaitingOnAFullPipe) {
  std::array<int, 2> pipe_ends{};
  ASSERT_EQ(pipe2(pipe_ends.data(), O_CLOEXEC), 0);
  Launch launch;
  launch.arguments = {"--headless", "--trace"};
  launch.input = counting_angles(900);  // some 600 KB of trace, far more than a pipe holds
  launch.stdout_fd = pipe_ends[1];
  const pid_t pid = start(launch, "run");
  close(pipe_ends[1]);
  int queued = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (queued < 60000 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(ioctl(pipe_ends[0], FIONREAD, &queued), 0);
  }
  ASSERT_GE(queued, 60000) << "the pipe did not fill";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto stopped_at = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  const Finished finished = finish(pid, "run");
  const auto took = std::chrono::steady_clock::now() - stopped_at;
  close(pipe_ends[0]);
  EXPECT_EQ(finished.status, 1) << "ended by signal " << finished.signal;
  EXPECT_EQ(finished.err,
            "prism: gave up writing standard output when asked to stop: nothing read it\n");
  EXPECT_LT(took, std::chrono::seconds(5)) << "a liveness bound, not a speed target";
}

// An output file that is a FIFO nobody opens waits for its reader, until a stop signal gives it
// up, saying so; the outputs that can be written are.
TEST_F(PrismProcess, AStopGivesUpAFifoOutputThatNobodyReads) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Launch launch;
  launch.arguments = {"--headless", "--text", fifo.string(), "--screenshot",
                      (dir_ / "shot.png").string()};
  launch.input = "45\n";
  const pid_t pid = start(launch, "run");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // on to the wait
  const auto stopped_at = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  const Finished finished = finish(pid, "run");
  const auto took = std::chrono::steady_clock::now() - stopped_at;
  EXPECT_EQ(finished.status, 1) << "ended by signal " << finished.signal;
  EXPECT_EQ(finished.err, "prism: gave up writing " + fifo.string() +
                              " when asked to stop: nothing read it\n");
  EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
  EXPECT_LT(took, std::chrono::seconds(5)) << "a liveness bound, not a speed target";
}

TEST_F(PrismProcess, AStandardInputThatCannotBeReadIsAFailureNotTheEndOfInput) {
  Launch launch;
  launch.arguments = {"--headless", "--text", (dir_ / "screen.txt").string()};
  launch.stdin_path = dir_.path().string();
  const Finished finished = run(launch);
  EXPECT_EQ(finished.status, 1);
  EXPECT_EQ(finished.err, "prism: cannot read standard input: Is a directory\n");
  EXPECT_TRUE(fs::exists(dir_ / "screen.txt")) << "the screen is written all the same";
}

// A headless run whose input stays open after one angle, like a terminal that waits for more.
class WaitingRun : public PrismProcess {
 protected:
  // Starts the run with `arguments` and --trace, and returns once it has traced the first pass.
  pid_t start_waiting(std::vector<std::string> arguments, std::vector<int> closed = {}) {
    const fs::path fifo = dir_ / "input";
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Launch launch;
    launch.arguments = std::move(arguments);
    launch.stdin_path = fifo.string();
    launch.closed = std::move(closed);
    // Opened for reading too, the FIFO opens at once, and the process opens it without waiting.
    writer_ = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_EQ(write(writer_, "45\n", 3), 3);
    return start(launch, "run");
  }
  void TearDown() override {
    if (writer_ >= 0) close(writer_);
    PrismProcess::TearDown();
  }

  // Waits up to five seconds for `done`.
  template <typename Done>
  static bool within_five_seconds(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  int writer_ = -1;
};

TEST_F(WaitingRun, EachStopSignalEndsTheRunAsTheEndOfInputDoes) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path text = dir_ / "screen.txt";
    const pid_t pid = start_waiting({"--headless", "--trace", "--text", text.string()});
    ASSERT_TRUE(within_five_seconds([&] {
      const std::string out = read_file(dir_ / "run.out");
      return std::count(out.begin(), out.end(), '\n') == 8;
    })) << "the first pass was not traced";
    kill(pid, signal);
    const Finished finished = finish(pid, "run");
    EXPECT_EQ(finished.status, 0) << "ended by signal " << finished.signal;
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(shown_angle(read_file(text)), " 45.00");
    close(writer_);
    writer_ = -1;
    fs::remove(dir_ / "input");
    fs::remove(text);
  }
}

TEST_F(WaitingRun, ClosedStandardDescriptorsAreOpenedOnDevNull) {
  const pid_t pid = start_waiting({"--headless"}, {1, 2});
  for (const int fd : {1, 2}) {
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    EXPECT_TRUE(within_five_seconds([&] {
      std::error_code error;
      return fs::read_symlink(link, error) == "/dev/null";
    })) << "descriptor "
        << fd;
  }
  close(writer_);
  writer_ = -1;
  EXPECT_EQ(finish(pid, "run").status, 0);
}

}  // namespace
