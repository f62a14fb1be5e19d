// Checks how a window or a page shows the 640x400 screen on an output of its own, from raw RGB
// files (8 bits a channel): the picture at the largest size at 640:400 that fits, centred on black,
// and crisp, each output pixel a mix of none but the screen pixels it covers, as a blur or a plain
// bilinear stretch is not; or, kept to whole numbers, the screen repeated exactly at the largest
// whole scale that fits.
// Usage: picture_fit fitted|whole SCREEN.rgb OUTPUT.rgb WIDTH HEIGHT [COLUMN ROW], where the text
// cell at COLUMN, ROW (the caret's, which a screenshot leaves out) is not compared. Exits 1 with
// the first fault found.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int screen_width = 640;
constexpr int screen_height = 400;

std::vector<unsigned char> read(const char* path, std::size_t size) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  if (bytes.size() != size) {
    std::fprintf(stderr, "picture_fit: %s has %zu bytes, not %zu\n", path, bytes.size(), size);
    std::exit(2);
  }
  return bytes;
}

int fail(const std::string& what) {
  std::fprintf(stderr, "picture_fit: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 8) {
    std::fprintf(
        stderr,
        "usage: picture_fit fitted|whole SCREEN.rgb OUTPUT.rgb WIDTH HEIGHT [COLUMN ROW]\n");
    return 2;
  }
  const int skip_column = argc == 8 ? std::atoi(argv[6]) : -1;
  const int skip_row = argc == 8 ? std::atoi(argv[7]) : -1;
  const bool whole = std::string(argv[1]) == "whole";
  const int width = std::atoi(argv[4]);
  const int height = std::atoi(argv[5]);
  const auto screen = read(argv[2], std::size_t{screen_width} * screen_height * 3);
  const auto output = read(argv[3], std::size_t(width) * std::size_t(height) * 3);

  // Where the picture must stand.
  int w = 0;
  int h = 0;
  if (whole) {
    const int scale = std::max(1, std::min(width / screen_width, height / screen_height));
    w = screen_width * scale;
    h = screen_height * scale;
  } else if (width * screen_height <= height * screen_width) {
    w = width;
    h = (width * screen_height + screen_width / 2) / screen_width;
  } else {
    h = height;
    w = (height * screen_width + screen_height / 2) / screen_height;
  }
  const int left = (width - w) / 2;
  const int top = (height - h) / 2;
  if (std::max(w * 100 / width, h * 100 / height) < (whole ? 0 : 97)) {
    return fail("the picture fills less than 97 per cent of the output either way");
  }

  const auto at = [&](int x, int y, int channel) {
    return output[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 +
                  std::size_t(channel)];
  };
  const auto source = [&](int x, int y, int channel) {
    return screen[(std::size_t(y) * screen_width + std::size_t(x)) * 3 + std::size_t(channel)];
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside = x >= left && x < left + w && y >= top && y < top + h;
      if (!inside) {
        if (at(x, y, 0) != 0 || at(x, y, 1) != 0 || at(x, y, 2) != 0) {
          return fail("the bars are not black at " + std::to_string(x) + "," + std::to_string(y));
        }
        continue;
      }
      // The screen pixels this output pixel covers: from x*640/w to (x+1)*640/w, exclusive.
      const int px = x - left;
      const int py = y - top;
      const int x0 = px * screen_width / w;
      const int x1 = std::min(screen_width - 1, ((px + 1) * screen_width - 1) / w);
      const int y0 = py * screen_height / h;
      const int y1 = std::min(screen_height - 1, ((py + 1) * screen_height - 1) / h);
      if (x1 / 8 >= skip_column && x0 / 8 <= skip_column && y1 / 16 >= skip_row &&
          y0 / 16 <= skip_row) {
        continue;
      }
      for (int channel = 0; channel < 3; ++channel) {
        int low = 255;
        int high = 0;
        for (int sy = y0; sy <= y1; ++sy) {
          for (int sx = x0; sx <= x1; ++sx) {
            low = std::min<int>(low, source(sx, sy, channel));
            high = std::max<int>(high, source(sx, sy, channel));
          }
        }
        const int value = at(x, y, channel);
        const int slack = whole ? 0 : 1;  // rounding of the mix
        if (value < low - slack || value > high + slack) {
          return fail("the pixel at " + std::to_string(x) + "," + std::to_string(y) +
                      " mixes screen pixels beyond the ones it covers (" + std::to_string(value) +
                      " outside " + std::to_string(low) + ".." + std::to_string(high) + ")");
        }
      }
    }
  }
  std::printf("picture_fit: %dx%d at %d,%d in %dx%d\n", w, h, left, top, width, height);
  return 0;
}
