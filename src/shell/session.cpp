#include "shell/session.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "font/font_error.hpp"
#include "host/headless/headless_host.hpp"
#include "host/window/display_drivers.hpp"
#include "i18n/catalogue.hpp"
#include "i18n/messages.hpp"
#include "program/deviation.hpp"
#include "program/deviation_view.hpp"
#include "program/english_texts.hpp"
#include "program/glass.hpp"
#include "program/prism.hpp"
#include "program/ray_probe.hpp"
#include "program/trace_csv.hpp"
#include "screen/frame.hpp"
#include "screen/palette.hpp"
#include "screen/runtime.hpp"
#include "screen/text_dump.hpp"
#include "shell/exploration.hpp"
#include "shell/font_coverage.hpp"
#include "shell/front_ends.hpp"
#include "shell/pass_watcher.hpp"
#include "shell/ray_legend.hpp"
#include "shell/run_loop.hpp"
#include "system/display_answer.hpp"
#include "system/file_output.hpp"
#include "system/file_path.hpp"
#include "system/png_file.hpp"
#include "system/standard_input.hpp"
#include "system/standard_streams.hpp"
#include "system/stop_signals.hpp"

namespace shell {
namespace {

// Returns false, having said why, if an output file asked for could not be written now: better
// told at once than after a whole lesson.
bool outputs_writable(const Options& options) {
  bool ok = true;
  for (const auto& path :
       {options.text_path, options.screenshot_path, options.plot_path, options.plot_csv_path}) {
    if (!path || *path == "-") continue;
    try {
      host::check_writable(*path);
    } catch (const host::FileError& error) {
      write_error_line(error.what());
      ok = false;
    }
  }
  if (options.screenshot_folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(host::file_path(*options.screenshot_folder), error)) {
      write_error_line(
          i18n::format(_("prism: --screenshot-dir %s is not a folder; name an existing "
                         "folder to save the screenshots in"),
                       {*options.screenshot_folder}));
      ok = false;
    }
  }
  return ok;
}

// Writes `text` to `path`, "-" for standard output; returns false, having said why, if it failed.
bool write_text(const std::string& path, const std::string& text) {
  if (path == "-") {
    write_output(text);
    flush_output();
    return true;
  }
  try {
    host::write_file(path, text);
    return true;
  } catch (const host::FileError& error) {
    write_error_line(error.what());
    return false;
  }
}

// Writes the deviation graph and its table, as the options ask, for the angles `entered`;
// returns false if any of it failed.
bool write_plots(const Options& options, const program::Glass& glass,
                 const std::vector<program::EnteredAngle>& entered, screen::GlyphSource* glyphs,
                 const screen::Palette& saved) {
  bool ok = true;
  if (options.plot_csv_path) {
    program::RayProbe probe(glass);
    ok = write_text(*options.plot_csv_path,
                    program::deviation_csv(program::deviation_table(probe))) &&
         ok;
  }
  if (options.plot_path && glyphs != nullptr) {
    screen::Screen view;
    program::draw_deviation_view(view, glass, entered, options.language);
    try {
      host::write_indexed_png(*options.plot_path, screen::compose_last(std::move(view), *glyphs),
                              saved);
    } catch (const font::FontError& error) {
      write_error_line(error.what());
      ok = false;
    } catch (const host::FileError& error) {
      write_error_line(error.what());
      ok = false;
    }
  }
  return ok;
}

// Writes what the options ask for once the run has ended; returns false if any of it failed.
// With `last`, the screen is done with and the screenshot is drawn in its own memory.
bool write_outputs(const Options& options, screen::Screen& screen, screen::GlyphSource* glyphs,
                   const screen::Palette& saved, bool last) {
  bool ok = true;
  if (options.text_path) ok = write_text(*options.text_path, screen::dump_text(screen.text));
  if (options.screenshot_path && glyphs != nullptr) {
    try {
      // A character outside the glyph data opens the font only now.
      if (last) {
        host::write_indexed_png(*options.screenshot_path,
                                screen::compose_last(std::move(screen), *glyphs), saved);
      } else {
        screen::IndexedFrame frame;
        screen::compose(screen, *glyphs, frame);
        host::write_indexed_png(*options.screenshot_path, frame, saved);
      }
    } catch (const font::FontError& error) {
      write_error_line(error.what());
      ok = false;
    } catch (const host::FileError& error) {
      write_error_line(error.what());
      ok = false;
    }
  }
  return ok;
}

constexpr std::chrono::milliseconds display_time_limit{2000};

// Whether the window may open on X: unless SDL_VIDEODRIVER asks for drivers that are not x11.
bool display_might_be_x11() {
  const std::string asked = host::display_environment().asked_for;
  return asked.empty() || asked.find("x11") != std::string::npos;
}

}  // namespace

int run_session(const Options& options) {
  // The options accept only the names of palettes and glasses.
  const screen::NamedPalette& palette = *screen::find_palette(options.palette);
  const program::Glass& glass = *program::find_glass(options.glass);
  const screen::Palette& saved = options.white ? palette.printed : palette.shown;
  if (!outputs_writable(options)) return 1;

  host::catch_stop_signals();
  const std::jthread window_code = options.headless ? std::jthread() : load_window_code();
  // The display first: with none, nothing else is worth opening. A display that accepts the
  // connection and never answers would hold the window's start for ever.
  if (!options.headless && display_might_be_x11()) {
    std::string display;
    if (!host::display_answers(display_time_limit, display)) {
      write_error_line(
          i18n::format(_("prism: no display to open the window on (the display %s did not "
                         "answer within 2 seconds); run prism --headless to work without "
                         "a window"),
                       {display}));
      return 1;
    }
  }

  // The headless run needs glyphs only for a screenshot, and starts faster without them; a font
  // named on the command line is opened all the same, so that a wrong path is reported. Without
  // one, the window and the screenshot draw with the glyph data the program ships.
  std::unique_ptr<screen::GlyphSource> font;
  if (!options.headless || options.screenshot_path || options.plot_path || options.font_path) {
    try {
      font = options.font_path ? open_font(options.font_path) : open_shipped_glyphs();
    } catch (const font::FontError& error) {
      write_error_line(error.what());
      return 1;
    }
  }
  // A font of one's own may lack what the program shows: it runs, with boxes, but says so.
  if (options.font_path) {
    const std::u32string missing =
        missing_glyphs(*font, own_characters(!options.headless, options.language));
    if (!missing.empty()) write_error_line(missing_glyphs_warning(*options.font_path, missing));
  }

  // The angles of the run, for the deviation view and --plot; the trace, if asked for, hears of
  // the run through them once the window has opened.
  program::EnteredAngles entered;

  screen::Screen screen;
  host::StandardInput input;
  host::PassLog passes;  // before the window, which reads it until it is gone
  std::unique_ptr<screen::Host> host;
  if (options.headless) {
    host = std::make_unique<host::HeadlessHost>(input, host::local_today, host::stop_requested);
  } else {
    // Before the window's code and its threads start: they show messages from the first frame.
    i18n::use_environment_language();
    try {
      host::WindowSettings settings;
      settings.title = program::in_language(options.language, program::title);
      settings.scale = options.scale;
      settings.fullscreen = options.fullscreen;
      settings.scaling = options.whole_scale ? host::Scaling::whole : host::Scaling::fitted;
      settings.screenshot_folder = options.screenshot_folder.value_or("");
      settings.passes = &passes;
      settings.palette = palette.shown;
      settings.saved_palette = saved;
      settings.language = options.language;
      settings.legend = ray_legend(glass);
      settings.exploration = exploration(glass, entered, options.language);
      // The screen as the program last left it: the files are written before the process ends.
      settings.display_lost = [&] {
        write_outputs(options, screen, font.get(), saved, false);
        flush_output();
      };
      host = open_window(*font, settings);
    } catch (const host::NoDisplayError& error) {
      write_error_line(error.what());
      return 1;
    }
  }

  // Standard output as a stream of the C++ library only for the trace, which writes through one.
  std::optional<std::ostream> trace_output;
  std::optional<program::TraceCsv> trace;
  if (options.trace) trace.emplace(trace_output.emplace(&standard_output()));
  entered.pass_on_to(trace ? &*trace : nullptr);
  // The window hears of every pass; the headless run needs only the trace.
  PassWatcher watcher(passes, &entered);
  program::Observer* observer =
      options.headless ? static_cast<program::Observer*>(&entered) : &watcher;

  const Program program = [&](screen::Runtime& runtime) {
    runtime.set_language(options.language);
    entered.clear();
    program::Prism prism(runtime, observer, glass);
    prism.bas_main();
  };
  int status =
      run_program(*host, screen, program, [](std::string_view text) { write_error(text); });
  flush_output();
  // The window goes before the outputs are written, which may wait (for a FIFO's reader): it
  // never stands frozen on the desktop meanwhile. The screen is the program's, not the host's.
  host.reset();
  if (!write_outputs(options, screen, font.get(), saved, true)) status = 1;
  if (!write_plots(options, glass, entered.angles(), font.get(), saved)) status = 1;
  return status;
}

}  // namespace shell
