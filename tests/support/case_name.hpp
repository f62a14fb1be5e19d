#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace testing_support {

/// Returns `text` as GoogleTest takes it for a test name: every character other than an ASCII
/// letter or digit becomes '_'.
inline std::string test_name(std::string_view text) {
  std::string name(text);
  for (char& c : name) {
    const bool letter_or_digit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit) c = '_';
  }
  return name;
}

/// Names the cases of a parameterised test, given as the last argument of
/// INSTANTIATE_TEST_SUITE_P: a case by its `name` member, a string or a number by itself, and any
/// other case by what `name_of(case)`, declared beside the case's type, returns.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    const Case& param = info.param;
    if constexpr (requires { std::string_view(param.name); }) {
      return test_name(param.name);
    } else if constexpr (std::convertible_to<const Case&, std::string_view>) {
      return test_name(param);
    } else if constexpr (std::is_arithmetic_v<Case>) {
      return test_name(std::to_string(param));
    } else {
      return test_name(name_of(param));
    }
  }
};

inline constexpr CaseName case_name{};

/// Prints a case of a parameterised test by its `name` member, as GoogleTest shows the case beside
/// the test's name. A test takes it with `using testing_support::PrintTo;` in the namespace of its
/// cases, where GoogleTest looks for a printer.
template <class Case>
  requires requires(const Case& param) { std::string_view(param.name); }
void PrintTo(const Case& param, std::ostream* out) {
  *out << param.name;
}

}  // namespace testing_support
