#include "system/standard_input.hpp"

#include "i18n/messages.hpp"
#include "screen/host.hpp"

namespace host {

void StandardInput::cannot_read(int error) {
  throw screen::HostFailure(
      i18n::format(_("prism: cannot read standard input: %s"), {i18n::system_message(error)}));
}

}  // namespace host
