#include "shell/font_coverage.hpp"

#include <deque>

#include "host/window/overlay_drawing.hpp"
#include "i18n/messages.hpp"
#include "program/prism.hpp"
#include "screen/host.hpp"
#include "screen/runtime.hpp"
#include "screen/screen.hpp"
#include "screen/utf8.hpp"
#include "shell/ray_legend.hpp"

namespace shell {
namespace {

// A run of the program with keys of its own, noting every character the text screen shows each
// time the prompt asks for a key; running out of keys ends the run.
class NotingHost final : public screen::Host {
 public:
  explicit NotingHost(std::u32string_view typed) {
    for (const char32_t ch : typed) {
      keys_.push_back(ch == U'\n' ? screen::Key::of(screen::Key::Code::enter)
                                  : screen::Key::text(ch));
    }
  }

  void service(const screen::Screen& /*screen*/) override {}
  screen::Key wait_key(const screen::Screen& screen, screen::Caret /*caret*/) override {
    note(screen);
    if (keys_.empty()) throw screen::RunEnded{};
    const screen::Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  screen::Date today() override { return screen::Date{2000, 1, 1}; }

  void note(const screen::Screen& screen) {
    for (int row = 0; row < screen::TextPlane::rows; ++row) {
      for (int column = 0; column < screen::TextPlane::columns; ++column) {
        const char32_t ch = screen.text.cell(column, row).ch;
        if (ch != 0 && noted.find(ch) == std::u32string::npos) noted.push_back(ch);
      }
    }
  }

  std::u32string noted;

 private:
  std::deque<screen::Key> keys_;
};

void add(std::u32string& to, std::u32string_view characters) {
  for (const char32_t ch : characters) {
    if (to.find(ch) == std::u32string::npos) to.push_back(ch);
  }
}

}  // namespace

std::u32string own_characters(bool window, screen::Language language) {
  // An angle, a line that is no number and one too long for the field: every text once.
  NotingHost host(U"45\nx\n123456789012345\n");
  screen::Screen screen;
  screen::Runtime runtime(screen, host);
  runtime.set_language(language);
  program::Prism prism(runtime);
  try {
    prism.bas_main();
  } catch (const screen::RunEnded&) {
  }
  std::u32string characters = host.noted;
  for (char32_t ch = 0x20; ch < 0x7F; ++ch) add(characters, std::u32string(1, ch));
  if (window) {
    add(characters, host::overlay_characters(ray_legend(), host::window_texts(language)));
  }
  return characters;
}

std::u32string missing_glyphs(screen::GlyphSource& glyphs, std::u32string_view characters) {
  std::u32string missing;
  for (const char32_t ch : characters) {
    if (glyphs.glyph(ch).missing) missing.push_back(ch);
  }
  return missing;
}

std::string missing_glyphs_warning(const std::string& path, std::u32string_view missing) {
  constexpr std::size_t named = 24;
  std::string list = screen::encode_utf8(missing.substr(0, named));
  if (missing.size() > named) list += " ...";
  return i18n::format(_("prism: warning: the font %s has no glyphs for %s characters that prism "
                        "shows, which show as boxes: %s"),
                      {path, std::to_string(missing.size()), list});
}

}  // namespace shell
