#include "system/standard_streams.hpp"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

#include "i18n/messages.hpp"
#ifdef _WIN32
#include "system/message_box.hpp"
#include "shell/session.hpp"
#endif

namespace shell {

#ifdef _WIN32

namespace {

bool has_handle(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool is_console(DWORD which) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

// A stream buffer that keeps the first few thousand characters written to it and drops the
// rest: enough for any error the program reports, bounded whatever the run writes.
class KeptText final : public std::streambuf {
 public:
  [[nodiscard]] const std::string& text() const { return text_; }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof()) && text_.size() < most) {
      text_.push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::size_t room = most - std::min(most, text_.size());
    text_.append(text, std::min(static_cast<std::size_t>(count), room));
    return count;
  }

 private:
  static constexpr std::size_t most = 8192;
  std::string text_;
};

// What the start changed, to be given back or shown at the end.
struct Console {
  UINT output_code_page = 0;  // the console's own, 0 with no console
  UINT input_code_page = 0;
  bool has_output = true;
  KeptText errors;
  bool keeps_errors = false;
};

Console& console() {
  // Never destroyed: std::cerr may be written to at exit, after the statics are gone.
  static Console* const kept = new Console;
  return *kept;
}

}  // namespace

void open_standard_descriptors() {
  Console& state = console();
  state.has_output = has_handle(STD_OUTPUT_HANDLE);
  const std::array<DWORD, 3> handles{STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int fd = 0; fd <= 2; ++fd) {
    if (has_handle(handles[static_cast<std::size_t>(fd)])) continue;
    const int opened = ::_open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
  }
  if (!has_handle(STD_ERROR_HANDLE)) {
    std::cerr.rdbuf(&state.errors);
    state.keeps_errors = true;
  }
  ::_setmode(1, _O_BINARY);
  if (is_console(STD_OUTPUT_HANDLE) || is_console(STD_ERROR_HANDLE)) {
    state.output_code_page = ::GetConsoleOutputCP();
    ::SetConsoleOutputCP(CP_UTF8);
  }
  if (is_console(STD_INPUT_HANDLE)) {
    state.input_code_page = ::GetConsoleCP();
    ::SetConsoleCP(CP_UTF8);
  }
}

#else

void open_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free descriptor is this one: those below it are open by now.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

#endif

bool CheckedOutput::drain() {
  const char* next = pbase();
  while (next < pptr() && error_ == 0) {
    const auto size = static_cast<std::size_t>(pptr() - next);
#ifdef _WIN32
    const int written = ::_write(fd_, next, static_cast<unsigned>(size));
#else
    const ssize_t written = ::write(fd_, next, size);
#endif
    if (written > 0) {
      next += written;
    } else if (written < 0 && errno != EINTR) {
      error_ = errno;
    } else if (written == 0) {
      error_ = EIO;
    }
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type ch) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

int CheckedOutput::sync() {
  return drain() ? 0 : -1;
}

namespace {

CheckedOutput& standard_output() {
  // Never destroyed: std::cout is flushed once more at exit, after the statics are gone.
  static CheckedOutput* const output = new CheckedOutput(1);
  return *output;
}

}  // namespace

void check_standard_output() {
  std::cout.rdbuf(&standard_output());
}

void show_output(std::string_view text) {
#ifdef _WIN32
  if (!console().has_output) {
    host::show_message_box(host::BoxKind::information, window_title, text);
    return;
  }
#endif
  std::cout << text;
}

#ifdef _WIN32

int finish_standard_output(int status) {
  std::cout.flush();
  const int error = standard_output().error();
  if (error != 0) {
    if (error != EPIPE) {
      std::cerr << i18n::format(_("prism: cannot write standard output: %s"),
                                {i18n::system_message(error)})
                << '\n';
    }
    status = 1;
  }
  Console& state = console();
  if (state.output_code_page != 0) ::SetConsoleOutputCP(state.output_code_page);
  if (state.input_code_page != 0) ::SetConsoleCP(state.input_code_page);
  if (state.keeps_errors && !state.errors.text().empty() && !host::error_box_shown()) {
    host::show_message_box(host::BoxKind::error, window_title, state.errors.text());
  }
  return status;
}

#else

int finish_standard_output(int status) {
  std::cout.flush();
  const int error = standard_output().error();
  if (error == 0) return status;
  if (error == EPIPE) {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    ::sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
    std::raise(SIGPIPE);
    return 128 + SIGPIPE;
  }
  std::cerr << i18n::format(_("prism: cannot write standard output: %s"),
                            {i18n::system_message(error)})
            << '\n';
  return 1;
}

#endif

}  // namespace shell
