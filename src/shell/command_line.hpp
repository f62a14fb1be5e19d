#pragma once

#include <string>
#include <vector>

namespace shell {

/// Returns the arguments after the program's name, in UTF-8. On Windows they come from the wide
/// command line, so that a file name outside the code page (結果.png on a Western system) comes
/// through whole; elsewhere they are `argv` as it stands.
std::vector<std::string> command_line(int argc, char** argv);

}  // namespace shell
