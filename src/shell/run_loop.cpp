#include "shell/run_loop.hpp"

#include <ios>
#include <string>

#include "screen/fault.hpp"

namespace shell {

int run_program(screen::Host& host, screen::Screen& screen, const Program& program,
                const ErrorWriter& errors) {
  for (;;) {
    screen.renew();
    screen::Runtime runtime(screen, host);
    try {
      program(runtime);
      return 0;
    } catch (const screen::RunRestarted&) {
      continue;
    } catch (const screen::RunEnded&) {
      return 0;
    } catch (const screen::HostFailure& failure) {
      errors(std::string(failure.what()) + '\n');
      return 1;
    } catch (const std::ios_base::failure&) {
      return 1;  // an output stream failed; its owner tells why
    } catch (const screen::Fault& fault) {
      const std::string report =
          screen::fatal_report(runtime.module_name(), runtime.current_line());
      errors(report + '\n');
      errors(std::string("prism: ") + fault.what() + '\n');
      host.show_fatal_error(screen, report);
      return 1;
    }
  }
}

}  // namespace shell
