#include "font/font_file.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "i18n/messages.hpp"
#include "screen/char_width.hpp"
#include "screen/frame.hpp"

namespace font {
namespace {

constexpr const char* family = "Unifont-JP";
constexpr const char* packaged_path = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";

std::string match_with_fontconfig() {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return {};
  std::string path;
  FcChar8* matched_family = nullptr;
  FcChar8* file = nullptr;
  // fontconfig always matches some font: take it only if it is the family asked for.
  if (FcPatternGetString(match, FC_FAMILY, 0, &matched_family) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(matched_family), family) == 0 &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
  }
  FcPatternDestroy(match);
  return path;
}

}  // namespace

std::string find_unifont_jp() {
  // The package's own file is Unifont JP wherever it is installed; asking fontconfig first would
  // read its whole configuration (3 to 5 ms) to say the same. fontconfig finds the font where it
  // is installed elsewhere.
  std::error_code error;
  if (std::filesystem::is_regular_file(packaged_path, error)) return packaged_path;
  std::string path = match_with_fontconfig();
  if (!path.empty()) return path;
  throw FontError(
      _("prism: the font Unifont JP was not found; install the Debian package fonts-unifont "
        "(apt-get install fonts-unifont) or pass --font FILE"));
}

namespace {

FontError cannot_open(const std::string& path, int error) {
  return FontError(i18n::format(
      _("prism: cannot open the font file %s: %s (install fonts-unifont or pass another --font)"),
      {path, i18n::system_message(error)}));
}

FontError not_a_font(const std::string& path) {
  return FontError(i18n::format(_("prism: the file %s is no font FreeType can read (install "
                                  "fonts-unifont or pass another --font)"),
                                {path}));
}

FontError not_a_file(const std::string& path) {
  return FontError(i18n::format(_("prism: the font %s is not a regular file (a FIFO, a device or "
                                  "a folder); pass a font file with --font"),
                                {path}));
}

// The font file's bytes, mapped into memory as FreeType would map them itself. The file is opened
// without blocking and refused unless it is a regular file: opening a FIFO would wait for a writer
// for ever, and a device could hand out bytes without end.
struct MappedFile {
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw cannot_open(path, errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      throw not_a_file(path);
    }
    size = static_cast<std::size_t>(status.st_size);
    if (size == 0) {
      ::close(fd);
      throw not_a_font(path);
    }
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const int error = errno;
    ::close(fd);
    if (mapped == MAP_FAILED) throw cannot_open(path, error);
    bytes = static_cast<const FT_Byte*>(mapped);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() { ::munmap(const_cast<FT_Byte*>(bytes), size); }

  const FT_Byte* bytes = nullptr;
  std::size_t size = 0;
};

}  // namespace

struct FontFile::Face {
  explicit Face(const std::string& path) : file(path) {}

  MappedFile file;  // outlives the face, which reads from it
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascender = 14;
};

FontFile::FontFile(const std::string& path) : face_(std::make_unique<Face>(path)) {
  if (FT_Init_FreeType(&face_->library) != 0) throw FontError(_("prism: FreeType did not start"));
  if (FT_New_Memory_Face(face_->library, face_->file.bytes, static_cast<FT_Long>(face_->file.size),
                         0, &face_->face) != 0) {
    FT_Done_FreeType(face_->library);
    throw not_a_font(path);
  }
  if (FT_Set_Pixel_Sizes(face_->face, 0, screen::cell_height) != 0) {
    FT_Done_Face(face_->face);
    FT_Done_FreeType(face_->library);
    throw FontError(i18n::format(_("prism: the font %s has no 16-pixel size"), {path}));
  }
  face_->ascender = static_cast<int>(face_->face->size->metrics.ascender >> 6);
}

FontFile::~FontFile() {
  FT_Done_Face(face_->face);
  FT_Done_FreeType(face_->library);
}

const screen::Glyph& FontFile::glyph(char32_t ch) {
  const auto found = cache_.find(ch);
  if (found != cache_.end()) return found->second;
  return cache_.emplace(ch, render(ch)).first->second;
}

screen::Glyph FontFile::render(char32_t ch) const {
  const int cells_width = screen::column_width(ch) * screen::cell_width;
  FT_Face face = face_->face;
  const FT_UInt index = FT_Get_Char_Index(face, ch);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
    return screen::replacement_box(cells_width);
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  screen::Glyph glyph;
  glyph.width = std::clamp(static_cast<int>(slot->advance.x >> 6), 1, 2 * screen::cell_width);
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return screen::replacement_box(cells_width);
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    const int cell_y = face_->ascender - slot->bitmap_top + static_cast<int>(y);
    if (cell_y < 0 || cell_y >= screen::cell_height) continue;
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      if ((source[x / 8] & (0x80U >> (x % 8))) == 0) continue;
      const int cell_x = slot->bitmap_left + static_cast<int>(x);
      if (cell_x < 0 || cell_x >= glyph.width) continue;
      glyph.rows[static_cast<std::size_t>(cell_y)] |=
          static_cast<std::uint16_t>(0x8000U >> static_cast<unsigned>(cell_x));
    }
  }
  return glyph;
}

}  // namespace font
