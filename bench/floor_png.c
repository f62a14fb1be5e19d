/* The floor for a headless run: a C program that writes the same PNG as `prism --screenshot`,
 * with the same libpng encoder, and does nothing else. It reads the 16 palette colours (48
 * bytes, RGB) and the 640x400 colour indices (one byte each) from FRAME. It compresses as prism
 * does (libpng's fast setting), or with `default` at zlib's default level, as older builds did.
 * Usage: floor_png FRAME OUT.png [default] */
#include <png.h>
#include <stdio.h>

int main(int argc, char** argv) {
  static unsigned char colormap[16 * 3];
  static unsigned char pixels[640 * 400];
  if (argc != 3 && argc != 4) return 2;
  FILE* frame = fopen(argv[1], "rb");
  if (frame == NULL || fread(colormap, 1, sizeof colormap, frame) != sizeof colormap ||
      fread(pixels, 1, sizeof pixels, frame) != sizeof pixels) {
    return 1;
  }
  fclose(frame);
  png_image image = {0};
  image.version = PNG_IMAGE_VERSION;
  image.width = 640;
  image.height = 400;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.flags = argc == 4 ? 0 : PNG_IMAGE_FLAG_FAST;
  image.colormap_entries = 16;
  return png_image_write_to_file(&image, argv[2], 0, pixels, 640, colormap) != 0 ? 0 : 1;
}
