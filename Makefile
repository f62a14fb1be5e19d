# The front door: every target first installs the Debian packages that are missing: `make build`,
# `make run`, `make install` and `make screenshot` those of RUN_PACKAGES, `make web` and
# `make serve-web` those of WEB_PACKAGES too, every other target those of TEST_PACKAGES as well.
# `make run` builds and opens the demo; `make test` builds and runs the whole suite.
# `make test-asan` runs the suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# `make fuzz` runs each fuzz target for FUZZ_SECONDS, `make bench` prints the benchmarks (under Xvfb).
# `make deb` builds the Debian package build/prism_VERSION_ARCH.deb and checks it with lintian
# (installing DEB_PACKAGES). `make dist` makes every file of a release into dist/ (the packages of
# every build it makes), and `make check-dist` makes it twice from two fresh clones and compares.
# `make po` collects the program's messages into po/prism.pot and merges them into each po/LANG.po.
# `make windows` cross-builds the Windows programs and their zip (installing WINDOWS_PACKAGES);
# `make test` also runs their tests under wine (WINE_PACKAGES), as `make test-windows` does alone.

# npm comes with some builds of Node.js (and conflicts with Debian's npm package there); Debian's
# own Node.js needs the package.
NPM_PACKAGE := $(if $(shell command -v npm 2>/dev/null),,npm)

# What building the program and running it need: the compiler and CMake, gettext's msgfmt for the
# message catalogues, the libraries it links (SDL2, FreeType, fontconfig, libpng, Xlib), Unifont
# JP, and the X server's core fonts that the fatal-error box draws its Japanese with.
RUN_PACKAGES := build-essential cmake ninja-build pkg-config gettext \
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev libx11-dev \
  fonts-unifont xfonts-base

# What the Debian package needs besides building the program (make deb): dpkg-shlibdeps
# (dpkg-dev) and file, which CPack finds the binaries' libraries with, and lintian, which checks it.
DEB_PACKAGES := dpkg-dev file lintian

# What the tests, the benchmarks, the other builds and the package need besides: GoogleTest with
# its matchers (GoogleMock) and Google Benchmark; clang and its sanitizer and libFuzzer runtime
# (make fuzz); Unifont's .hex glyphs (the font test's reference); a private X server to drive the
# window in, with xauth, xdotool, a session bus, ImageMagick's import, xprop and xwininfo
# (x11-utils) and a window manager; the DAMAGE and XTEST headers the start-up benchmark watches and
# types into windows with; the desktop entry's, listing's and manual's validators
# (desktop-file-utils, appstream, libxml2-utils, man-db); what the package needs (DEB_PACKAGES);
# Chromium for the browser tests; the locale data the Japanese locale is made from (locales).
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev \
  clang libclang-rt-14-dev \
  unifont \
  xvfb xauth xdotool dbus-daemon imagemagick x11-utils openbox libxdamage-dev libxtst-dev \
  desktop-file-utils appstream libxml2-utils man-db \
  $(DEB_PACKAGES) \
  chromium locales

# What the browser build needs besides (make web, make serve-web): emscripten, Node.js, which its
# linker and the page's build scripts run on and its unit tests run in, rsvg-convert
# (librsvg2-bin), which draws the installable page's icons, and pako, which compresses the page's
# saved pictures.
WEB_PACKAGES := emscripten nodejs node-pako $(NPM_PACKAGE) librsvg2-bin

# What the Windows build needs besides (make windows): the MinGW-w64 compilers with their zlib,
# GoogleTest's source (its tests are built with the programs), dpkg-source, which unpacks the
# Debian sources of SDL2, libpng and gettext that tools/windows-deps.sh cross-builds, and
# rsvg-convert (librsvg2-bin) and icotool (icoutils), which draw the programs' icon (the tests
# read it back with icoutils' wrestool); zip, which packs the zip; wixl, which builds the MSI,
# with msitools' msibuild and faketime, which give it the release's date and codes.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest dpkg-dev \
  librsvg2-bin icoutils zip wixl msitools faketime
# What testing the Windows build needs besides: wine, which runs it, and unzip.
WINE_PACKAGES := wine wine64 unzip
# What the benchmarks need besides: valgrind, whose callgrind counts the instructions of a pass.
BENCH_PACKAGES := valgrind

# The targets that build the tests or need more than building and running the program takes.
TESTING_TARGETS := test test-asan fuzz bench bench-web golden screenshot-web test-windows
PACKAGES := $(RUN_PACKAGES)
web serve-web: PACKAGES := $(RUN_PACKAGES) $(WEB_PACKAGES)
windows: PACKAGES := $(RUN_PACKAGES) $(WINDOWS_PACKAGES)
deb: PACKAGES := $(RUN_PACKAGES) $(DEB_PACKAGES)
# git makes the source tarball (and check-dist's clones).
dist check-dist: PACKAGES := $(RUN_PACKAGES) $(DEB_PACKAGES) $(WEB_PACKAGES) $(WINDOWS_PACKAGES) git
$(TESTING_TARGETS): PACKAGES := $(RUN_PACKAGES) $(WEB_PACKAGES) $(TEST_PACKAGES)
test test-windows: PACKAGES += $(WINDOWS_PACKAGES) $(WINE_PACKAGES)
bench: PACKAGES += $(WINDOWS_PACKAGES) $(WINE_PACKAGES) $(BENCH_PACKAGES)
# The tests run the program in Japanese too, which needs the locale ja_JP.UTF-8 (as every Japanese
# desktop has it).
JA_LOCALE := no
$(TESTING_TARGETS): JA_LOCALE := yes
# The test suite is configured into build/ for the targets that run it, and stays configured there
# once it is: turning it off again would leave CTest's entries for tests no longer built.
TESTS := $(if $(filter ON,$(shell sed -n 's/^PRISM_TESTS:BOOL=//p' build/CMakeCache.txt 2>/dev/null)),ON,OFF)
test golden test-windows: TESTS := ON

PRESET ?= release
PREFIX ?= /usr/local
BUILD_DIR := build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# WERROR=ON turns compiler warnings into errors, as CI builds.
WERROR ?= OFF
CONFIGURE = cmake -DPRISM_WERROR=$(WERROR) --preset
# build/, the release build, as every target that builds in it configures it.
CONFIGURE_RELEASE = $(CONFIGURE) release -DPRISM_TESTS=$(TESTS) >/dev/null
FUZZ_TARGETS := number_syntax line_editor number_input text_plane graphics headless_input \
  command_line print_using glyph_data
BENCH_ARGS ?=

.PHONY: all deps build run test test-asan fuzz bench golden install deb dist check-dist screenshot screenshot-web web serve-web bench-web po windows test-windows node-modules clean

all: build

# A shell function that runs the command of its first argument as root: directly when make runs as
# root, otherwise through sudo; without sudo it prints the command to run as root and fails,
# saying it cannot do what its second argument says.
AS_ROOT = as_root() { \
  if [ "$$(id -u)" = 0 ]; then sh -c "$$1"; \
  elif command -v sudo >/dev/null 2>&1; then sudo sh -c "$$1"; \
  else echo "prism: cannot $$2 (not root, and no sudo); as root, run:"; echo "  $$1"; exit 1; fi; }

deps:
	@$(AS_ROOT); missing=$$(dpkg-query -W -f='$${Package} $${db:Status-Status}\n' $(PACKAGES) 2>/dev/null \
	    | awk '$$2 == "installed" { print $$1 }' > /tmp/prism-installed.$$$$; \
	  for p in $(PACKAGES); do grep -qx "$$p" /tmp/prism-installed.$$$$ || printf ' %s' "$$p"; done; \
	  rm -f /tmp/prism-installed.$$$$); \
	if [ -n "$$missing" ]; then \
	  install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$$missing"; \
	  echo "prism: missing Debian packages:$$missing"; \
	  as_root "$$install" "install them"; \
	fi
	@$(AS_ROOT); if [ $(JA_LOCALE) = yes ] && ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\{0,1\}8'; then \
	  generate="localedef -i ja_JP -c -f UTF-8 -A /usr/share/locale/locale.alias ja_JP.UTF-8"; \
	  echo "prism: generating the locale ja_JP.UTF-8"; \
	  as_root "$$generate" "generate it"; \
	fi

build: deps
	@$(CONFIGURE) $(PRESET) -DPRISM_TESTS=$(TESTS) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./$(BUILD_DIR)/prism

test: build web windows node-modules
	ctest --preset $(PRESET)
	ctest --preset web
	@$(WINDOWS_TESTS)

# The page in build-web/site, a folder that any static server serves and that opens from a disk
# (it takes the glyph data and the first screen's glyphs that the desktop build makes); for
# make test, also the unit tests for Node.js.
web: deps
	@$(CONFIGURE_RELEASE)
	@cmake --build --preset release -j $(JOBS) --target prism_glyph_data prism_first_glyphs
	@$(CONFIGURE) web -DPRISM_TESTS=$(TESTS) >/dev/null
	@cmake --build --preset web -j $(JOBS)

# Serves the page on this machine only, or with WEB_BIND=0.0.0.0 to the room's network, printing
# the addresses to type; any static server serves build-web/site as well.
WEB_PORT ?= 8000
WEB_BIND ?= 127.0.0.1
serve-web: web
	@exec python3 tools/serve-web.py build-web/site $(WEB_BIND) $(WEB_PORT)

# playwright-core for the browser tests, as package-lock.json pins it; it uses the system's
# Chromium and downloads no browser. Installed again when the lock file changes or the package
# has gone (npm's own record of the install can outlive it).
node-modules:
	@if [ ! -f node_modules/playwright-core/package.json ] \
	    || [ package.json -nt node_modules/.package-lock.json ] \
	    || [ package-lock.json -nt node_modules/.package-lock.json ]; then \
	  npm ci --no-audit --no-fund; \
	fi

# The Windows programs, cross-built with SDL2, libpng and libintl from Debian's sources (built
# once and kept in build-windows/libraries), with the glyph data of the desktop build, which they
# ship, and their tests (make dist configures the folder without them).
windows: deps
	@$(CONFIGURE_RELEASE)
	@cmake --build --preset release -j $(JOBS) --target prism_glyph_data
	@tools/windows-deps.sh build-windows/libraries $(JOBS)
	@$(CONFIGURE) windows -DPRISM_TESTS=ON >/dev/null
	@cmake --build --preset windows -j $(JOBS)

# Their tests run under wine in a private prefix (build-windows/wine), against the desktop build;
# a machine where wine cannot be had skips them, saying so. A test that fails is run once more:
# now and then, on a loaded machine, wine fails to start a program and says nothing, and a fault of
# the program fails both runs. (CTest 3.25 ignores a test preset's repetition, so it is asked for
# here.)
WINDOWS_TESTS = if command -v wine >/dev/null 2>&1; then ctest --preset windows --repeat until-pass:2; \
  else echo "prism: wine is not installed: the Windows tests are skipped"; fi
test-windows: build windows
	@$(WINDOWS_TESTS)

test-asan: deps
	@$(CONFIGURE) asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Each target grows its corpus in fuzz-out/NAME (not kept in git) from the seeds in fuzz/corpus/NAME
# and the inputs that once broke it in tests/fuzz/regressions/NAME; a crash is saved beside it.
fuzz: deps
	@$(CONFIGURE) fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p fuzz-out/$$t; \
	  seeds=; for d in fuzz/corpus/$$t tests/fuzz/regressions/$$t; do [ -d $$d ] && seeds="$$seeds $$d"; done; \
	  echo "prism: fuzzing $$t for $(FUZZ_SECONDS) s"; \
	  if ! ./build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	      -artifact_prefix=fuzz-out/$$t- fuzz-out/$$t $$seeds > fuzz-out/$$t.log 2>&1; then \
	    tail -n 60 fuzz-out/$$t.log; echo "prism: fuzz_$$t failed; the input is in fuzz-out/"; exit 1; \
	  fi; \
	  awk '/^stat::number_of_executed_units/ { runs = $$2 } /^Done/ { secs = $$(NF-1) } \
	       END { printf "prism: fuzz_%s: %d executions in %d s, nothing found\n", target, runs, secs }' \
	      target=$$t fuzz-out/$$t.log; \
	done

# The start-up benchmarks open windows: the whole run goes on a private Xvfb server of the size
# of a common desktop, with a session bus of its own as a desktop has.
# The Windows console program is timed under wine in a prefix of its own, against a trivial MinGW
# C program built here.
bench: deps windows
	@$(CONFIGURE) bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@x86_64-w64-mingw32-gcc-posix -O2 -o build-windows/floor_console.exe bench/floor_console.c
	@tools/wine-run $(CURDIR)/build-windows/wine-bench build-windows/floor_console.exe
	PRISM_BENCH_WINDOWS_CONSOLE=build-windows/console/prism.exe \
	  PRISM_BENCH_WINDOWS_FLOOR=build-windows/floor_console.exe \
	  PRISM_BENCH_WINEPREFIX=$(CURDIR)/build-windows/wine-bench \
	  xvfb-run -a -s '-screen 0 1920x1080x24 -nolisten tcp' dbus-run-session -- \
	  ./build-bench/bench/prism_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  $(BENCH_ARGS)
	@$(MAKE) --no-print-directory bench-web

# The browser build's budgets, in the system's Chromium.
bench-web: web node-modules
	node bench/web_bench.mjs build-web/site

# Writes the golden files of tests/golden/cases anew; review the diff before committing it.
golden: build
	PRISM_UPDATE_GOLDEN=1 ./$(BUILD_DIR)/tests/golden/golden_tests

# DESTDIR, when set, is honoured by cmake --install (for staging a package).
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# CPack packs what the install rules install, under /usr; lintian's errors stop the build.
deb: build
	cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR)
	@deb=$(BUILD_DIR)/prism_$$(./$(BUILD_DIR)/prism --version | cut -d' ' -f2)_$$(dpkg --print-architecture).deb; \
	  report=$$(lintian --fail-on error "$$deb" 2>&1); status=$$?; \
	  printf '%s\n' "$$report" | grep -v 'running with root privileges'; \
	  [ $$status = 0 ] || { echo "prism: lintian found errors in $$deb"; exit 1; }; \
	  echo "prism: $$deb"; echo "prism: Depends: $$(dpkg-deb -f "$$deb" Depends)"

# Every file of a release into dist/, with SHA256SUMS; the same bytes from every clone of a commit.
dist: deps
	@sh packaging/dist.sh dist $(JOBS) $(WERROR)

# make dist in two fresh clones of this commit, whose files must be the same byte for byte. One
# clone takes this tree's Windows libraries, the other builds its own.
check-dist: deps
	@sh packaging/check_dist.sh $(JOBS) $(WERROR)

# The README's pictures, made by the program itself: three angles, headless, in the default
# palette, in the safe one, and as a worksheet on white; and the deviation graph of crown glass.
SCREENSHOT_ANGLES := 60\n75\n90\n
screenshot: build
	printf '$(SCREENSHOT_ANGLES)' | ./$(BUILD_DIR)/prism --headless --screenshot docs/screenshot.png
	printf '$(SCREENSHOT_ANGLES)' | ./$(BUILD_DIR)/prism --headless --palette safe \
	  --screenshot docs/screenshot-safe.png
	printf '$(SCREENSHOT_ANGLES)' | ./$(BUILD_DIR)/prism --headless --white \
	  --screenshot docs/screenshot-white.png
	printf '30\n45\n60\n' | ./$(BUILD_DIR)/prism --headless --glass crown \
	  --plot docs/screenshot-deviation.png

# The README's picture of the page, as the browser tests see it after the same angles.
screenshot-web: web node-modules
	PRISM_WEB_SCREENSHOT=docs/screenshot-web.png node tests/web/run.mjs build-web/site

# After a change to the program's messages: the template anew, and each translation merged with it
# (new and changed messages come out untranslated or fuzzy, which the tests report until they are
# translated).
po: deps
	sh po/extract.sh . po/prism.pot
	@for po in po/*.po; do msgmerge --quiet --update --backup=none "$$po" po/prism.pot; done
	@for po in po/*.po; do printf '%s: ' "$$po"; msgfmt --check --statistics -o /dev/null "$$po"; done

clean:
	rm -rf build build-*
