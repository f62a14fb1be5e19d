// Mapping memory ahead on Linux: madvise(MADV_POPULATE_WRITE) (Linux 5.14) faults pages in
// writable without touching what they hold; an older kernel refuses it, and the pages are faulted
// in as they are first written, as before.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "host/sdl/surface_memory.hpp"

namespace host {

std::jthread map_ahead(void* memory, std::size_t size) {
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (memory == nullptr || size == 0 || page_size <= 0) return {};
  // Whole pages: those the memory begins and ends in belong to the same mapping.
  const auto page = static_cast<std::uintptr_t>(page_size);
  const auto at = reinterpret_cast<std::uintptr_t>(memory);
  const std::uintptr_t first = at / page * page;
  const std::uintptr_t last = (at + size + page - 1) / page * page;
  return std::jthread([first, last, page] {
    // From the end back, so that the expanding, which starts at the top, meets mapped pages
    // rather than faulting the same ones.
    const std::uintptr_t chunk = 64 * page;
    for (std::uintptr_t to = last; to > first;) {
      const std::uintptr_t from = to - std::min(chunk, to - first);
      if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0) return;
      to = from;
    }
  });
}

}  // namespace host
