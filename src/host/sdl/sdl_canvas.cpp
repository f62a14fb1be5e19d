#include "host/sdl/sdl_canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "host/window/expand_frame.hpp"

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
  if (SDL_GetWindowSurface(window) != nullptr) return canvas;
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
  texture_scale_ = 0;
}

bool SdlCanvas::show_on_surface(const screen::IndexedFrame& frame, const screen::Palette& palette,
                                const Placement& placement, const DrawOver& draw_over) {
  // Made again by SDL after the window changed size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  const Rect& picture = placement.picture;
  const bool fits =
      picture.x + picture.width <= surface->w && picture.y + picture.height <= surface->h;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool shown = true;
  if (fits && takes_expanded_pixels(*surface->format)) {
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
    expand_frame(frame, palette, placement.scale, scratch_.data(), picture.width * 4);
    if (draw_over) draw_over(scratch_.data(), picture.width * 4, placement.scale);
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

bool SdlCanvas::make_texture(int scale) {
  if (texture_ != nullptr && texture_scale_ == scale) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                        screen::IndexedFrame::width * scale, screen::IndexedFrame::height * scale);
  texture_scale_ = texture_ != nullptr ? scale : 0;
  return texture_ != nullptr;
}

bool SdlCanvas::show_with_renderer(const screen::IndexedFrame& frame,
                                   const screen::Palette& palette, const Placement& placement,
                                   const DrawOver& draw_over) {
  // The picture is expanded at the scale it is shown at, so that every pixel is an exact square.
  // A renderer that cannot hold so large a texture gets the screen at a smaller whole scale and
  // stretches it with nearest-neighbour sampling.
  if (!make_texture(std::min(placement.scale, largest_texture_scale_))) {
    largest_texture_scale_ = 1;
    if (!make_texture(1)) return false;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
  expand_frame(frame, palette, texture_scale_, static_cast<std::uint32_t*>(pixels), pitch);
  if (draw_over) draw_over(static_cast<std::uint32_t*>(pixels), pitch, texture_scale_);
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
