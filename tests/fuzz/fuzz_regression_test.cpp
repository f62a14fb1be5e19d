#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "files.hpp"
#include "properties/property.hpp"

namespace {

namespace fs = std::filesystem;

struct Replay {
  std::string property;
  fs::path input;
};

// Every file in a folder named for a property, under each of the given roots.
std::vector<Replay> inputs_under(const std::vector<fs::path>& roots) {
  std::vector<Replay> replays;
  for (const fs::path& root : roots) {
    for (const auto& [name, property] : fuzz::properties()) {
      const fs::path folder = root / std::string(name);
      if (!fs::is_directory(folder)) continue;
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) replays.push_back({std::string(name), entry.path()});
      }
    }
  }
  return replays;
}

void PrintTo(const Replay& replay, std::ostream* out) {
  *out << replay.input;
}

class FuzzInput : public testing::TestWithParam<Replay> {};

TEST_P(FuzzInput, KeepsItsProperty) {
  const Replay& replay = GetParam();
  const std::string file = testing_support::read_file(replay.input);
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  try {
    fuzz::properties().at(replay.property)(bytes);
  } catch (const fuzz::PropertyBroken& broken) {
    FAIL() << replay.input << ": " << broken.what();
  } catch (const std::exception& error) {
    FAIL() << replay.input << ": unexpected exception: " << error.what();
  }
}

std::string name_of(const Replay& replay) {
  return replay.property + "_" + replay.input.filename().string();
}

INSTANTIATE_TEST_SUITE_P(Found, FuzzInput,
                         testing::ValuesIn(inputs_under({PRISM_FUZZ_REGRESSIONS_DIR})),
                         testing_support::case_name);
INSTANTIATE_TEST_SUITE_P(Seeds, FuzzInput, testing::ValuesIn(inputs_under({PRISM_FUZZ_CORPUS_DIR})),
                         testing_support::case_name);

}  // namespace
