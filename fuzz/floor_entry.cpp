// A fuzz target that checks nothing: the executions a second that libFuzzer itself reaches on this
// machine now, the floor the targets' own figures are taken against (tools/fuzz_rates.sh).
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* /*data*/, std::size_t /*size*/) {
  return 0;
}
