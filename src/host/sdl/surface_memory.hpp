#pragma once

#include <cstddef>
#include <thread>

namespace host {

/// Starts mapping the `size` fresh bytes at `memory` (the window surface's pixels, which the X
/// server shares) into the process on a thread of its own, from the end back, while the program
/// draws its first screen: faulted in page by page as the first frame is expanded into them from
/// the top, they took as long as the expanding itself. The mapping never changes what the memory
/// holds, so the memory may be written, or given back, meanwhile. Returns the thread, or none
/// where the system cannot map memory ahead.
std::jthread map_ahead(void* memory, std::size_t size);

}  // namespace host
