// The standard streams on Windows: handles that are missing, binary standard input and output,
// the console's UTF-8 code pages, errors kept for a message box when there is no standard error,
// and a pipe whose reader has gone ending the program quietly as on Linux.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

#include "system/message_box.hpp"
#include "system/standard_streams.hpp"

namespace shell {
namespace {

bool has_handle(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool is_console(DWORD which) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

// Keeps the first few thousand characters written to it and drops the rest: enough for any
// error the program reports, bounded whatever the run writes.
class KeptText final {
 public:
  [[nodiscard]] const std::string& text() const { return text_; }

  void append(std::string_view text) {
    text_.append(text.substr(0, most - std::min(most, text_.size())));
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
  std::string box_title;
};

Console& console() {
  // Never destroyed: standard error may be written to at exit, after the statics are gone.
  static Console* const kept = new Console;
  return *kept;
}

// The status a shell shows on Linux for a program that SIGPIPE ended (128 + 13), which scripts
// that run both builds look for.
constexpr int reader_gone_status = 141;

}  // namespace

void open_standard_descriptors(std::string_view box_title) {
  Console& state = console();
  state.box_title = box_title;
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
  state.keeps_errors = !has_handle(STD_ERROR_HANDLE);
  // In text mode the C library would end input at a Ctrl+Z byte and drop CRs before LFs.
  ::_setmode(0, _O_BINARY);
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

// WriteFile rather than _write, whose errno for a pipe whose reader has gone (EINVAL, from
// ERROR_NO_DATA) says nothing of the cause.
long CheckedOutput::write_some(int fd, const char* data, std::size_t size) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  constexpr std::size_t largest_write = std::size_t{1} << 30U;
  DWORD written = 0;
  if (::WriteFile(handle, data, static_cast<DWORD>(std::min(size, largest_write)), &written,
                  nullptr) == 0) {
    switch (::GetLastError()) {
      case ERROR_NO_DATA:  // Windows: the pipe is being closed
      case ERROR_BROKEN_PIPE:
      case ERROR_PIPE_NOT_CONNECTED:  // wine
        errno = EPIPE;
        break;
      case ERROR_DISK_FULL:
      case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
      case ERROR_INVALID_HANDLE:
        errno = EBADF;
        break;
      case ERROR_OPERATION_ABORTED:  // a console event cancelled the waiting write
        errno = EINTR;
        break;
      default:
        errno = EIO;
        break;
    }
    return -1;
  }
  return static_cast<long>(written);
}

void write_error(std::string_view text) {
  if (console().keeps_errors) {
    console().errors.append(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void show_output(std::string_view text) {
  if (!console().has_output) {
    host::show_message_box(host::BoxKind::information, console().box_title, text);
    return;
  }
  write_output(text);
}

int finish_standard_output(int status) {
  flush_output();
  const int error = standard_output_error();
  if (error == EPIPE) {
    status = reader_gone_status;
  } else if (error != 0) {
    report_output_error(error);
    status = 1;
  }
  Console& state = console();
  if (state.output_code_page != 0) ::SetConsoleOutputCP(state.output_code_page);
  if (state.input_code_page != 0) ::SetConsoleCP(state.input_code_page);
  if (state.keeps_errors && !state.errors.text().empty() && !host::error_box_shown()) {
    host::show_message_box(host::BoxKind::error, state.box_title, state.errors.text());
  }
  return status;
}

}  // namespace shell
