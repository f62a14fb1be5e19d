/* Writes the palette and the packed rows of a 640x400 16-colour PNG as C source (floor_palette,
 * floor_rows), for the PNG floor to compile in.
 * Usage: floor_frame_source IN.png OUT.h */
#include <png.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  FILE* in = fopen(argv[1], "rb");
  if (in == NULL) return 1;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) return 1;
  png_init_io(png, in);
  png_read_info(png, info);
  png_colorp palette = NULL;
  int colours = 0;
  if (png_get_image_width(png, info) != 640 || png_get_image_height(png, info) != 400 ||
      png_get_bit_depth(png, info) != 4 || png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_PLTE(png, info, &palette, &colours) == 0 || colours != 16) {
    fprintf(stderr, "%s is not a 640x400 PNG of 16 colours\n", argv[1]);
    return 1;
  }
  FILE* out = fopen(argv[2], "w");
  if (out == NULL) return 1;
  fputs("static const png_color floor_palette[16] = {\n", out);
  for (int i = 0; i < 16; ++i) {
    fprintf(out, "  {%d, %d, %d},\n", palette[i].red, palette[i].green, palette[i].blue);
  }
  fputs("};\nstatic const png_byte floor_rows[400][320] = {\n", out);
  png_byte row[320];
  for (int y = 0; y < 400; ++y) {
    png_read_row(png, row, NULL);
    fputs("  {", out);
    for (int x = 0; x < 320; ++x) fprintf(out, "%d,", row[x]);
    fputs("},\n", out);
  }
  fputs("};\n", out);
  return fclose(out) == 0 ? 0 : 1;
}
