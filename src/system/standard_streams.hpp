#pragma once

#include <array>
#include <cstddef>
#include <streambuf>
#include <string_view>

namespace shell {

/// Makes sure descriptors 0, 1 and 2 are open, on /dev/null where they are closed, so that no
/// file or socket opened later takes the place of standard output and receives its rows. A
/// descriptor found closed stays closed for what the program writes: standard output or error
/// written there fails (EBADF) and is reported, rather than lost without a word in /dev/null.
/// On Windows also: standard input and output are in binary mode, so that input is read byte for
/// byte as on Linux (a Ctrl+Z or a CR is a byte like any other) and --text - and --trace end
/// their lines with LF as everywhere; a console shows and reads UTF-8 until the program ends; and
/// a program without standard error (prism.exe started from Explorer, with no console and
/// nothing redirected) keeps what it writes there, for finish_standard_output to show in a
/// message box captioned `box_title`, as show_output does.
void open_standard_descriptors(std::string_view box_title);

/// A stream buffer that writes to a descriptor and checks every write: the first failure is kept
/// as error() and all output after it is dropped, and the stream it serves goes bad. A write that
/// waits (a pipe or FIFO nobody reads) gives up when a stop signal arrives, failing with EINTR.
class CheckedOutput final : public std::streambuf {
 public:
  explicit CheckedOutput(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  /// Returns the errno of the first write that failed, 0 while none has.
  [[nodiscard]] int error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  bool drain();
  // Writes some of `size` bytes, at least one, to `fd`: returns how many, or -1 with errno set.
  // A pipe whose reader has gone fails with EPIPE on every system.
  static long write_some(int fd, const char* data, std::size_t size);

  int fd_;
  int error_ = 0;
  // Left uninitialised: only what is written is read back, and a run that writes nothing to
  // standard output never touches its pages.
  std::array<char, 16384> buffer_;
};

/// Returns the CheckedOutput over descriptor 1, made when it is first asked for: a run that writes
/// nothing to standard output makes none.
CheckedOutput& standard_output();

/// Writes `text` to standard output through standard_output(), where it waits until
/// flush_output() or the end. The program writes no stream of the C++ library (std::cout and
/// std::cerr are never started), so that it starts without them.
void write_output(std::string_view text);

/// Writes out what standard output holds.
void flush_output();

/// Returns the errno of the first write to standard output that failed, 0 while none has.
int standard_output_error();

/// Says on standard error why standard output was not all written: given up on a stop (EINTR)
/// or failed with `error`. Not for EPIPE, which each system ends quietly in its own way.
void report_output_error(int error);

/// Writes `text` to standard error at once. One that was closed when the program started takes
/// nothing, and the status says so at the end; on Windows, a program without standard error keeps
/// it for the box finish_standard_output() shows.
void write_error(std::string_view text);

/// Writes `line` and a newline to standard error, as write_error() does.
void write_error_line(std::string_view line);

/// Writes `text` to standard output. On Windows, a program that has none (a window program, which
/// no console gives one) shows it in a message box instead.
void show_output(std::string_view text);

/// Flushes standard output and returns the status to exit with: `status` if all of standard output
/// (and of standard error) was written. Otherwise it says why on standard error and returns 1,
/// except when the reader has gone away (EPIPE): then it ends the process quietly as SIGPIPE does
/// by default, as a program writing into a closed pipe conventionally ends (on Windows, which has
/// no SIGPIPE, quietly with the status a shell shows for it on Linux, 141). On Windows it then
/// gives the console back its code pages and shows the errors kept for want of a standard error in
/// an error box, unless one has told of a failure already.
int finish_standard_output(int status);

}  // namespace shell
