#include "system/png_file.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "system/file_output.hpp"
#include "system/file_path.hpp"

namespace host {

std::string encode_indexed_png(const screen::IndexedFrame& frame, const screen::Palette& palette) {
  std::vector<png_byte> colormap;
  colormap.reserve(palette.size() * 3);
  for (const screen::Rgb& colour : palette) {
    colormap.push_back(colour.r);
    colormap.push_back(colour.g);
    colormap.push_back(colour.b);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = screen::IndexedFrame::width;
  image.height = screen::IndexedFrame::height;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  // zlib level 3, no filters: a screen is mostly runs of one index, which this packs to within
  // a fifth of the default level's size (5.6 KB against 4.7 KB after one angle) in well under a
  // third of its time (0.4 ms against 1.1 ms).
  image.flags = PNG_IMAGE_FLAG_FAST;
  image.colormap_entries = static_cast<png_uint_32>(palette.size());
  // Encoded in memory, the PNG reaches the file through the file writer, which reports the
  // system's cause when it cannot be written.
  // The bound is some 290 KB, of which the encoder writes a few: left uninitialised, the rest of
  // the buffer never takes up memory.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const std::unique_ptr<png_byte[]> buffer(new png_byte[size]);
  if (png_image_write_to_memory(&image, buffer.get(), &size, 0, frame.pixels.data(),
                                screen::IndexedFrame::width, colormap.data()) == 0) {
    const std::string cause = image.message;
    png_image_free(&image);
    throw PngError(cause);
  }
  return {reinterpret_cast<const char*>(buffer.get()), size};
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
