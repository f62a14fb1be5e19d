// The libFuzzer entry of one fuzz target; PRISM_FUZZ_PROPERTY names the property it checks.
#include <cstddef>
#include <cstdint>

#include "properties/property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PRISM_FUZZ_PROPERTY({data, size});
  return 0;
}
