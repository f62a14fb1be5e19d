#include "host/sdl/sdl_canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "host/sdl/surface_memory.hpp"
#include "host/window/expand_frame.hpp"
#include "host/window/fitted_picture.hpp"

namespace host {
namespace {

// Returns whether `format` lays out a pixel as expand_frame() writes it: 32 bits, 0xXXRRGGBB.
bool takes_expanded_pixels(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000U && format.Gmask == 0x0000FF00U &&
         format.Bmask == 0x000000FFU;
}

}  // namespace

std::unique_ptr<SdlCanvas> SdlCanvas::open(SDL_Window* window) {
  std::unique_ptr<SdlCanvas> canvas(new SdlCanvas(window));
  if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
    canvas->mapping_ = map_ahead(surface->pixels, static_cast<std::size_t>(surface->h) *
                                                      static_cast<std::size_t>(surface->pitch));
    return canvas;
  }
  canvas->renderer_ = SDL_CreateRenderer(window, -1, 0);
  if (canvas->renderer_ == nullptr) {
    canvas->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (canvas->renderer_ == nullptr) return nullptr;
  // No texture can be larger than the renderer takes; a limit of 0 means it sets none.
  canvas->largest_texture_scale_ = std::numeric_limits<int>::max();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(canvas->renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0) {
    canvas->largest_texture_scale_ =
        std::max(1, std::min(info.max_texture_width / screen::IndexedFrame::width,
                             info.max_texture_height / screen::IndexedFrame::height));
  }
  return canvas;
}

SdlCanvas::~SdlCanvas() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

Size SdlCanvas::output() const {
  Size size{};
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  } else {
    SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  }
  return size;
}

bool SdlCanvas::show(const screen::IndexedFrame& frame, const screen::Palette& palette,
                     const Placement& placement, const DrawOver& draw_over) {
  return renderer_ != nullptr ? show_with_renderer(frame, palette, placement, draw_over)
                              : show_on_surface(frame, palette, placement, draw_over);
}

void SdlCanvas::lost_textures() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  texture_size_ = Size{};
}

void SdlCanvas::expand_smoothly(const screen::IndexedFrame& frame, const screen::Palette& palette,
                                const Size size, const DrawOver& draw_over, std::uint32_t* pixels,
                                int pitch) {
  constexpr int width = screen::IndexedFrame::width;
  constexpr int height = screen::IndexedFrame::height;
  plain_.resize(static_cast<std::size_t>(width) * height);
  expand_frame(frame, palette, 1, plain_.data(), width * 4);
  if (draw_over) draw_over(plain_.data(), width * 4, 1);
  scale_smoothly(plain_.data(), Size{width, height}, width * 4, pixels, size, pitch);
}

bool SdlCanvas::show_on_surface(const screen::IndexedFrame& frame, const screen::Palette& palette,
                                const Placement& placement, const DrawOver& draw_over) {
  // Made again by SDL after the window changed size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  const Rect& picture = placement.picture;
  const bool fits =
      picture.x + picture.width <= surface->w && picture.y + picture.height <= surface->h;
  const bool smooth = needs_smooth_scaling(placement);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool shown = true;
  if (fits && takes_expanded_pixels(*surface->format) && smooth) {
    auto* corner = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(picture.y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(picture.x) * 4;
    expand_smoothly(frame, palette, Size{picture.width, picture.height}, draw_over,
                    reinterpret_cast<std::uint32_t*>(corner), surface->pitch);
  } else if (fits && takes_expanded_pixels(*surface->format)) {
    auto* corner = static_cast<std::uint8_t*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(picture.y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(picture.x) * 4;
    auto* pixels = reinterpret_cast<std::uint32_t*>(corner);
    expand_frame(frame, palette, placement.scale, pixels, surface->pitch);
    if (draw_over) draw_over(pixels, surface->pitch, placement.scale);
  } else {
    // Another pixel format, or a window too small for the picture: expand beside it and let SDL
    // convert and clip.
    scratch_.resize(static_cast<std::size_t>(picture.width) *
                    static_cast<std::size_t>(picture.height));
    if (smooth) {
      expand_smoothly(frame, palette, Size{picture.width, picture.height}, draw_over,
                      scratch_.data(), picture.width * 4);
    } else {
      expand_frame(frame, palette, placement.scale, scratch_.data(), picture.width * 4);
      if (draw_over) draw_over(scratch_.data(), picture.width * 4, placement.scale);
    }
    SDL_Surface* expanded =
        SDL_CreateRGBSurfaceWithFormatFrom(scratch_.data(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    shown = expanded != nullptr && SDL_BlitSurface(expanded, nullptr, surface, &target) == 0;
    SDL_FreeSurface(expanded);
  }
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  for (const Rect& bar : bars_around(Size{surface->w, surface->h}, picture)) {
    const SDL_Rect area{bar.x, bar.y, bar.width, bar.height};
    SDL_FillRect(surface, &area, black);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return shown && SDL_UpdateWindowSurface(window_) == 0;
}

bool SdlCanvas::make_texture(Size size) {
  if (texture_ != nullptr && texture_size_ == size) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               size.width, size.height);
  texture_size_ = texture_ != nullptr ? size : Size{};
  return texture_ != nullptr;
}

bool SdlCanvas::show_with_renderer(const screen::IndexedFrame& frame,
                                   const screen::Palette& palette, const Placement& placement,
                                   const DrawOver& draw_over) {
  // The picture is expanded at the size it is shown at, so that every pixel is an exact square,
  // or brought to a size between by scale_smoothly(). A renderer that cannot hold so large a
  // texture gets the screen at a smaller whole scale and stretches it with nearest-neighbour
  // sampling.
  const Size shown{placement.picture.width, placement.picture.height};
  const int largest_side = std::max(shown.width / screen::IndexedFrame::width,
                                    shown.height / screen::IndexedFrame::height);
  const bool smooth = needs_smooth_scaling(placement) && largest_side < largest_texture_scale_;
  const int scale = std::min(placement.scale, largest_texture_scale_);
  const Size whole{screen::IndexedFrame::width * scale, screen::IndexedFrame::height * scale};
  if (!make_texture(smooth ? shown : whole)) {
    largest_texture_scale_ = 1;
    if (!make_texture(Size{screen::IndexedFrame::width, screen::IndexedFrame::height})) {
      return false;
    }
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
  auto* texels = static_cast<std::uint32_t*>(pixels);
  if (texture_size_ == shown && needs_smooth_scaling(placement)) {
    expand_smoothly(frame, palette, shown, draw_over, texels, pitch);
  } else {
    const int texture_scale = texture_size_.width / screen::IndexedFrame::width;
    expand_frame(frame, palette, texture_scale, texels, pitch);
    if (draw_over) draw_over(texels, pitch, texture_scale);
  }
  SDL_UnlockTexture(texture_);

  const SDL_Rect target{placement.picture.x, placement.picture.y, placement.picture.width,
                        placement.picture.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace host
