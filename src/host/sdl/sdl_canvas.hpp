#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "host/window/window_geometry.hpp"
#include "screen/frame.hpp"
#include "screen/palette.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

/// What the window's picture is drawn into. Where the video driver has a surface of its own for
/// the window (X11's shared memory, Windows' GDI), the frame is expanded straight into it and
/// handed to the window system: no OpenGL is started, which costs more to set up than every
/// frame this program ever shows. Elsewhere (Wayland, KMS) an SDL renderer takes the frame as a
/// texture.
class SdlCanvas {
 public:
  /// Returns the canvas for `window`, or nullptr (with SDL_GetError() saying why) if nothing
  /// can draw into it.
  static std::unique_ptr<SdlCanvas> open(SDL_Window* window);

  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;
  ~SdlCanvas();

  /// Returns the window's drawable size in pixels.
  [[nodiscard]] Size output() const;

  /// Draws over the expanded picture before it is shown: its ARGB8888 pixels, the bytes between
  /// their rows and the scale it was expanded at.
  using DrawOver = std::function<void(std::uint32_t* pixels, int pitch, int scale)>;

  /// Shows `frame` through `palette` where `placement` puts it, black around it, with what
  /// `draw_over` (if set) draws over it: expanded by the placement's whole scale, or, where the
  /// placement is no whole multiple, drawn at scale 1 and scaled smoothly to its size. Returns
  /// false (with SDL_GetError() saying why) if it could not.
  bool show(const screen::IndexedFrame& frame, const screen::Palette& palette,
            const Placement& placement, const DrawOver& draw_over);

  /// The renderer lost its textures (its device was reset): they are made again on the next
  /// show().
  void lost_textures();

 private:
  explicit SdlCanvas(SDL_Window* window) : window_(window) {}
  bool show_on_surface(const screen::IndexedFrame& frame, const screen::Palette& palette,
                       const Placement& placement, const DrawOver& draw_over);
  bool show_with_renderer(const screen::IndexedFrame& frame, const screen::Palette& palette,
                          const Placement& placement, const DrawOver& draw_over);
  bool make_texture(Size size);
  // Expands `frame` at scale 1 with what `draw_over` draws, and scales it smoothly to `size` into
  // `pixels`, rows `pitch` bytes apart.
  void expand_smoothly(const screen::IndexedFrame& frame, const screen::Palette& palette, Size size,
                       const DrawOver& draw_over, std::uint32_t* pixels, int pitch);

  SDL_Window* window_;
  std::jthread mapping_;  // the window surface's memory mapped ahead (surface_memory.hpp)
  SDL_Renderer* renderer_ = nullptr;  // null: the window surface
  SDL_Texture* texture_ = nullptr;
  Size texture_size_;
  int largest_texture_scale_ = 1;       // the largest the renderer's textures allow
  std::vector<std::uint32_t> scratch_;  // for a surface the picture cannot be expanded into
  std::vector<std::uint32_t> plain_;    // the screen at scale 1, to be scaled smoothly
};

}  // namespace host
