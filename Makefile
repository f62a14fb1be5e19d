# The front door: every target first installs the Debian packages that are missing.
# `make run` builds and opens the demo; `make test` builds and runs the whole suite.
# `make test-asan` runs the suite under AddressSanitizer and UndefinedBehaviorSanitizer.

PACKAGES := build-essential cmake ninja-build pkg-config \
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-unifont \
  libgtest-dev libbenchmark-dev \
  clang libclang-rt-14-dev \
  xvfb xauth xdotool dbus-daemon imagemagick x11-utils \
  desktop-file-utils man-db

PRESET ?= release
BUILD_DIR := build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-asan bench clean

all: build

deps:
	@missing=$$(dpkg-query -W -f='$${Package} $${db:Status-Status}\n' $(PACKAGES) 2>/dev/null \
	    | awk '$$2 == "installed" { print $$1 }' | sort > /tmp/prism-installed.$$$$; \
	  for p in $(PACKAGES); do grep -qx "$$p" /tmp/prism-installed.$$$$ || printf '%s ' "$$p"; done; \
	  rm -f /tmp/prism-installed.$$$$); \
	if [ -n "$$missing" ]; then \
	  install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing"; \
	  echo "prism: installing missing Debian packages: $$missing"; \
	  if [ "$$(id -u)" = 0 ]; then sh -c "$$install"; \
	  elif command -v sudo >/dev/null 2>&1; then sudo sh -c "$$install"; \
	  else echo "prism: cannot install packages (not root, no sudo); as root run:"; \
	       echo "  $$install"; exit 1; fi; \
	fi

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./$(BUILD_DIR)/prism

test: build
	ctest --preset $(PRESET)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: deps
	@echo "prism: no benchmarks yet"

clean:
	rm -rf build build-*
