// The part of the standard streams that is the same on every system: standard output through a
// stream buffer that checks every write. The systems' own parts are standard_streams_posix.cpp
// and standard_streams_windows.cpp.
#include "system/standard_streams.hpp"

#include <cerrno>
#include <string>

#include "i18n/messages.hpp"

namespace shell {

bool CheckedOutput::drain() {
  const char* next = pbase();
  while (next < pptr() && error_ == 0) {
    const long written = write_some(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (written > 0) {
      next += written;
    } else if (written < 0) {
      error_ = errno;
    } else {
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

// Never destroyed: it may be written to at exit, after the statics are gone.
CheckedOutput* made_output = nullptr;

}  // namespace

CheckedOutput& standard_output() {
  if (made_output == nullptr) made_output = new CheckedOutput(1);
  return *made_output;
}

void write_output(std::string_view text) {
  standard_output().sputn(text.data(), static_cast<std::streamsize>(text.size()));
}

void flush_output() {
  if (made_output != nullptr) made_output->pubsync();
}

void write_error_line(std::string_view line) {
  std::string text(line);
  text += '\n';
  write_error(text);
}

int standard_output_error() {
  return made_output != nullptr ? made_output->error() : 0;
}

void report_output_error(int error) {
  if (error == EINTR) {
    write_error_line(
        _("prism: gave up writing standard output when asked to stop: nothing read it"));
  } else {
    write_error_line(
        i18n::format(_("prism: cannot write standard output: %s"), {i18n::system_message(error)}));
  }
}

}  // namespace shell
