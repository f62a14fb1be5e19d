#include "system/local_clock.hpp"

namespace host {

std::tm local_time(std::time_t when) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
  return local;
}

screen::Date local_today() {
  const std::tm local = local_time(std::time(nullptr));
  return screen::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace host
