#include <csignal>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/messages.hpp"
#include "program/english_texts.hpp"
#include "shell/command_line.hpp"
#include "shell/options.hpp"
#include "shell/session.hpp"
#include "system/standard_streams.hpp"

namespace {

int run(const std::vector<std::string>& command_line) {
  const std::vector<std::string_view> arguments(command_line.begin(), command_line.end());
  const auto parsed = shell::parse_options(arguments);
  if (const auto* error = std::get_if<shell::UsageError>(&parsed)) {
    shell::write_error_line(error->message);
    return 2;
  }
  const auto& options = std::get<shell::Options>(parsed);
  switch (options.action) {
    case shell::Options::Action::help:
      shell::show_output(shell::help_text());
      return 0;
    case shell::Options::Action::version:
      shell::show_output(std::string("prism ") + PRISM_VERSION + '\n');
      return 0;
    case shell::Options::Action::run:
      break;
  }
  return shell::run_session(options);
}

}  // namespace

int main(int argc, char** argv) {
  shell::open_standard_descriptors(program::title);
#ifndef _WIN32
  // Past a file size limit, and into a pipe nobody reads, a write then fails with a cause that is
  // handled, rather than killing the process half way through a file or before its outputs.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
#endif
  int status = 1;
  try {
    status = run(shell::command_line(argc, argv));
  } catch (const std::exception& error) {
    shell::write_error_line(i18n::format(_("prism: unexpected error: %s"), {error.what()}));
  } catch (...) {
    shell::write_error_line(_("prism: unexpected error"));
  }
  return shell::finish_standard_output(status);
}
