#include "system/png_file.hpp"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "system/file_output.hpp"
#include "system/file_path.hpp"

namespace host {

namespace {

static_assert(screen::palette_size > 4 && screen::palette_size <= 16,
              "the PNG packs two palette indices to a byte");
constexpr std::size_t packed_row_bytes = screen::IndexedFrame::width / 2;

// libpng reports an error by calling this, which must not return: it jumps back to encode().
[[noreturn]] void on_error(png_structp png, png_const_charp message) {
  auto* cause = static_cast<std::string*>(png_get_error_ptr(png));
  try {
    *cause = message;
  } catch (...) {
  }
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void append(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void flush(png_structp) {}

// Writes the frame's pixels through libpng into `out`, each row packed two pixels to a byte as a
// 16-colour PNG holds them (the left one in the high half): in one pass, rather than pixel by
// pixel inside libpng, and a row at a time, into a buffer that stays in the cache. Returns false,
// with libpng's message in `cause`, if it fails. Nothing here has a destructor, as libpng leaves
// it by longjmp.
bool encode(const png_color* colours, const std::uint8_t* pixels, std::string& out,
            std::string& cause) {
  std::array<png_byte, packed_row_bytes> row;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &cause, on_error, on_warning);
  if (png == nullptr) {
    cause = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    if (cause.empty()) cause = "out of memory";
    return false;
  }
  png_set_write_fn(png, &out, append, flush);
  // No filters and zlib level 3: a screen is mostly runs of one index, which this packs to
  // within a fifth of the default level's size (5.6 KB against 4.7 KB after one angle) in well
  // under a third of its time (0.4 ms against 1.1 ms).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_NO_FILTERS);
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, screen::IndexedFrame::width, screen::IndexedFrame::height, 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_PLTE(png, info, colours, screen::palette_size);
  png_write_info(png, info);
  for (std::size_t y = 0; y < screen::IndexedFrame::height; ++y) {
    const std::uint8_t* pixel = pixels + y * screen::IndexedFrame::width;
    for (std::size_t i = 0; i < packed_row_bytes; ++i) {
      row[i] = static_cast<png_byte>(((pixel[2 * i] & 0x0FU) << 4U) | (pixel[2 * i + 1] & 0x0FU));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encode_indexed_png(const screen::IndexedFrame& frame, const screen::Palette& palette) {
  std::array<png_color, screen::palette_size> colours{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = png_color{palette[i].r, palette[i].g, palette[i].b};
  }
  std::string png;
  // After one angle the file is some 5.6 KB; a screen full of rays, twice that.
  png.reserve(16384);
  std::string cause;
  if (!encode(colours.data(), frame.pixels.data(), png, cause)) throw PngError(cause);
  return png;
}

void write_indexed_png(const std::string& path, const screen::IndexedFrame& frame,
                       const screen::Palette& palette) {
  std::string png;
  try {
    png = encode_indexed_png(frame, palette);
  } catch (const PngError& error) {
    throw FileError(path, error.what());
  }
  write_file(path, png);
}

IndexedPng read_indexed_png(const std::string& path) {
  std::FILE* file = open_file(path, "rb");
  if (file == nullptr) throw PngError("cannot read " + path + ": " + std::strerror(errno));
  // libpng reads from the stream but leaves closing it to its caller.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closing(file, std::fclose);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_stdio(&image, file) == 0) {
    throw PngError("cannot read " + path + ": " + image.message);
  }
  if (image.width != screen::IndexedFrame::width || image.height != screen::IndexedFrame::height) {
    png_image_free(&image);
    throw PngError(path + " is not 640x400");
  }
  image.format = PNG_FORMAT_RGB_COLORMAP;
  IndexedPng result;
  std::vector<png_byte> colormap(std::size_t{256} * 3);
  if (png_image_finish_read(&image, nullptr, result.frame.pixels.data(),
                            screen::IndexedFrame::width, colormap.data()) == 0) {
    throw PngError("cannot read " + path + ": " + image.message);
  }
  if (image.colormap_entries > screen::palette_size) {
    throw PngError(path + " has more than 16 palette entries");
  }
  for (std::size_t i = 0; i < image.colormap_entries; ++i) {
    result.palette[i] = screen::Rgb{colormap[i * 3], colormap[i * 3 + 1], colormap[i * 3 + 2]};
  }
  return result;
}

}  // namespace host
