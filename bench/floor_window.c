/* The floor for a window: a minimal SDL2 program that opens the window prism opens (640x400 at
 * SCALE, resizable, centred) and shows one picture in it, a plain colour; Enter shows another.
 * `renderer` draws as most SDL2 programs do, through SDL's default renderer and a streaming
 * texture; `surface` writes the window surface, with no renderer. Closing the window or SIGTERM
 * ends it.
 * Usage: floor_window renderer|surface SCALE */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

static void fill(Uint32* pixels, int pitch, int width, int height, Uint32 colour) {
  for (int y = 0; y < height; ++y) {
    Uint32* row = (Uint32*)((Uint8*)pixels + (size_t)y * (size_t)pitch);
    for (int x = 0; x < width; ++x) row[x] = colour;
  }
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int use_surface = strcmp(argv[1], "surface") == 0;
  const int width = 640 * atoi(argv[2]);
  const int height = 400 * atoi(argv[2]);
  if (use_surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
  if (window == NULL) return 1;
  SDL_Renderer* renderer = NULL;
  SDL_Texture* texture = NULL;
  if (!use_surface) {
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == NULL) return 1;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (texture == NULL) return 1;
  }
  Uint32 colour = 0xFF2060A0;
  for (;;) {
    if (use_surface) {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      if (surface == NULL) return 1;
      fill(surface->pixels, surface->pitch, width, height, colour);
      SDL_UpdateWindowSurface(window);
    } else {
      void* pixels = NULL;
      int pitch = 0;
      if (SDL_LockTexture(texture, NULL, &pixels, &pitch) != 0) return 1;
      fill(pixels, pitch, width, height, colour);
      SDL_UnlockTexture(texture);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, NULL, NULL);
      SDL_RenderPresent(renderer);
    }
    SDL_Event event;
    for (;;) {
      if (SDL_WaitEvent(&event) == 0 || event.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN) break;
    }
    colour = 0xFFA06020;
  }
}
