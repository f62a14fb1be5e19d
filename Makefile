# The front door: every target first installs the Debian packages that are missing.
# `make run` builds and opens the demo; `make test` builds and runs the whole suite.

PACKAGES := build-essential cmake ninja-build pkg-config \
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-unifont unifont \
  libgtest-dev libbenchmark-dev \
  clang libclang-rt-14-dev \
  libx11-dev xfonts-base \
  xvfb xauth xdotool dbus-daemon imagemagick x11-utils \
  desktop-file-utils man-db libxml2-utils

PRESET ?= release
PREFIX ?= /usr/local
BUILD_DIR := build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench golden install screenshot clean

all: build

deps:
	@missing=$$(dpkg-query -W -f='$${Package} $${db:Status-Status}\n' $(PACKAGES) 2>/dev/null \
	    | awk '$$2 == "installed" { print $$1 }' > /tmp/prism-installed.$$$$; \
	  for p in $(PACKAGES); do grep -qx "$$p" /tmp/prism-installed.$$$$ || printf ' %s' "$$p"; done; \
	  rm -f /tmp/prism-installed.$$$$); \
	if [ -n "$$missing" ]; then \
	  install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$$missing"; \
	  echo "prism: missing Debian packages:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then sh -c "$$install"; \
	  elif command -v sudo >/dev/null 2>&1; then sudo sh -c "$$install"; \
	  else echo "prism: cannot install them (not root, and no sudo); as root, run:"; \
	       echo "  $$install"; exit 1; fi; \
	fi

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./$(BUILD_DIR)/prism

test: build
	ctest --preset $(PRESET)

bench: deps
	@echo "prism: no benchmarks yet"

# Writes the golden files of tests/golden/cases anew; review the diff before committing it.
golden: build
	PRISM_UPDATE_GOLDEN=1 ./$(BUILD_DIR)/tests/golden/golden_tests

# DESTDIR, when set, is honoured by cmake --install (for staging a package).
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The README's pictures, made by the program itself: three angles, headless, in each palette.
SCREENSHOT_ANGLES := 60\n75\n90\n
screenshot: build
	printf '$(SCREENSHOT_ANGLES)' | ./$(BUILD_DIR)/prism --headless --screenshot docs/screenshot.png
	printf '$(SCREENSHOT_ANGLES)' | ./$(BUILD_DIR)/prism --headless --palette safe \
	  --screenshot docs/screenshot-safe.png

clean:
	rm -rf build build-*
