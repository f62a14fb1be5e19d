#include "shell/run_loop.hpp"

#include "screen/fault.hpp"

namespace shell {

int run_program(screen::Host& host, screen::Screen& screen, const Program& program,
                std::ostream& errors, const std::function<void(const std::string&)>& show_report) {
  for (;;) {
    screen = screen::Screen{};
    screen::Runtime runtime(screen, host);
    try {
      program(runtime);
      return 0;
    } catch (const screen::RunRestarted&) {
      continue;
    } catch (const screen::RunEnded&) {
      return 0;
    } catch (const screen::Fault& fault) {
      const std::string report =
          screen::fatal_report(runtime.module_name(), runtime.current_line());
      errors << report << '\n' << "prism: " << fault.what() << '\n';
      if (show_report) show_report(report);
      return 1;
    }
  }
}

}  // namespace shell
