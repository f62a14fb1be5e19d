#include "screen/host/sdl_host.hpp"

#include <SDL.h>

#include "screen/host/headless_host.hpp"

namespace screen {

struct SdlHost::Impl {
  GlyphSource& glyphs;
  WindowSettings settings;
};

SdlHost::SdlHost(GlyphSource& glyphs, WindowSettings settings)
    : impl_(std::make_unique<Impl>(Impl{glyphs, std::move(settings)})) {
  throw NoDisplayError("prism: the window is not available in this build; use --headless");
}

SdlHost::~SdlHost() = default;

void SdlHost::service(const Screen& /*screen*/) {}

Key SdlHost::wait_key(const Screen& /*screen*/, Caret /*caret*/) {
  throw RunEnded{};
}

Date SdlHost::today() {
  return local_today();
}

void SdlHost::show_fatal_error(std::string_view /*report*/) {}

}  // namespace screen
