#include <cstddef>
#include <vector>

#include "i18n/messages.hpp"

namespace i18n {

std::string format(std::string_view message, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> value(values);
  std::string out;
  out.reserve(message.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] != '%' || i + 1 == message.size()) {
      out += message[i];
      continue;
    }
    if (message[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    if (message[i + 1] == 's') {
      if (next < value.size()) {
        out += value[next++];
      } else {
        out += "%s";
      }
      ++i;
      continue;
    }
    // "%N$s": digits, a dollar sign, then s.
    std::size_t end = i + 1;
    std::size_t position = 0;
    while (end < message.size() && message[end] >= '0' && message[end] <= '9' && position < 100) {
      position = position * 10 + static_cast<std::size_t>(message[end] - '0');
      ++end;
    }
    if (end > i + 1 && end + 1 < message.size() && message[end] == '$' && message[end + 1] == 's' &&
        position >= 1 && position <= value.size()) {
      out += value[position - 1];
      i = end + 1;
      continue;
    }
    out += '%';
  }
  return out;
}

}  // namespace i18n
