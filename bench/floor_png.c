/* The floor for a headless run: a C program that writes the PNG `prism --headless --screenshot`
 * writes after the angle 45, with the same libpng and the same settings (no filters, zlib level
 * 3, or zlib's default level with `default`, as older builds had it), and does nothing else. The
 * screen is compiled in, its palette and its rows packed two pixels to a byte as the PNG holds
 * them (floor_frame.h, made by the build from prism's own screenshot), so the floor neither
 * computes nor reads a frame: it opens OUT.png, encodes the rows into it through libpng's row
 * interface and closes it.
 * Usage: floor_png OUT.png [default] */
#include <png.h>
#include <stdio.h>
#include <string.h>

#include "floor_frame.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  FILE* out = fopen(argv[1], "wb");
  if (out == NULL) return 1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) return 1;
  png_init_io(png, out);
  if (argc == 2) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_NO_FILTERS);
    png_set_compression_level(png, 3);
  }
  png_set_IHDR(png, info, 640, 400, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_PLTE(png, info, floor_palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < 400; ++y) png_write_row(png, floor_rows[y]);
  png_write_end(png, info);
  return fclose(out) == 0 ? 0 : 1;
}
