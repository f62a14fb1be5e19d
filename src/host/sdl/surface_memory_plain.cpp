// Mapping memory ahead where the system has no way to fault pages in without writing them: the
// pages are faulted in as they are first written.
#include "host/sdl/surface_memory.hpp"

namespace host {

std::jthread map_ahead(void* /*memory*/, std::size_t /*size*/) {
  return {};
}

}  // namespace host
