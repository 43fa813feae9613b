# Thin driver over CMake. `make` builds, `make test` builds and runs every test, `make play` builds
# and starts the game, `make install` installs it. Each first checks the Debian packages the build
# needs and installs the missing ones.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test play install bench clean test-sanitize fuzz web serve-web test-web

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Without a display the window tests run under a virtual X server when one is installed.
test: build
	cd $(BUILD) && if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a ctest --output-on-failure -j $(JOBS); else ctest --output-on-failure -j $(JOBS); fi

# Only the game and its assets: the tests and benchmarks wait for `make` or `make test`.
play: configure
	cmake --build $(BUILD) --target snackstand -j $(JOBS)
	$(BUILD)/snackstand

# Installs the game, its assets, a desktop entry and icons under PREFIX (default ~/.local, where
# the desktop's menu finds them); `sudo make install PREFIX=/usr/local` for every user.
PREFIX ?= $(HOME)/.local
install: configure
	cmake --build $(BUILD) --target snackstand snack_icons -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)

# Plays the campaign and every level with the bot, checks the content's goals and rewrites
# docs/balance.md and its charts.
.PHONY: balance
balance: build
	python3 tools/balance/balance.py --build $(BUILD) --jobs $(JOBS)

# The whole suite built with the address and undefined-behaviour sanitizers (window tests under a
# virtual X server), then an autoplay soak of both restaurants over varied seeds and parameters.
SANITIZE_BUILD ?= build-sanitize
SOAK_LEVELS ?= 40
test-sanitize: deps
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || cmake -S . -B $(SANITIZE_BUILD) -DSNACK_SANITIZE=ON -DSNACK_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 && \
	  if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a ctest --output-on-failure -j $(JOBS); else ctest --output-on-failure -j $(JOBS); fi
	tools/autoplay_soak.sh $(SANITIZE_BUILD)/snackstand $(SOAK_LEVELS)

# libFuzzer on every fuzz target of tests/fuzz for FUZZ_SECONDS each (clang only), the seeds
# from assets/, tests/replays/ and tests/fuzz/seeds/ beside the kept findings. New findings land
# in $(FUZZ_BUILD)/findings/<target>/: copy each into tests/fuzz/regressions/<target>/ with a name
# that says what it does, and fix it.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= scene prefab replay command_line store store_file
fuzz: deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CXX=clang++ CC=clang cmake -S . -B $(FUZZ_BUILD) \
	  -DSNACK_FUZZ=ON -DSNACK_TESTS=OFF -DSNACK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  tools/fuzz_target.sh $(FUZZ_BUILD) $$t $(FUZZ_SECONDS) || exit 1; done

# The browser build (docs/web.md): the libraries from Debian's sources into a cache outside the
# clone (tools/web/build-libs.sh, once per machine and recipe), then emscripten builds the game,
# its page and service worker into $(WEB_BUILD)/site/. The sounds and the icon tool are host
# programs of the native build; a new library prefix configures the web build afresh, so nothing
# found in the old one stays in its cache. serve-web serves the site (HOST=0.0.0.0 opens it to the network);
# test-web runs the engine's tests as wasm under node, then the browser tests in chromium.
WEB_BUILD ?= build-web
HOST ?= 127.0.0.1
PORT ?= 8080
web: configure
	cmake --build $(BUILD) --target game_sounds appicon -j $(JOBS)
	prefix=$$(JOBS=$(JOBS) tools/web/build-libs.sh) && \
	  { grep -qs "^SNACK_WEB_PREFIX:.*=$$prefix$$" $(WEB_BUILD)/CMakeCache.txt || rm -f $(WEB_BUILD)/CMakeCache.txt; } && \
	  cmake -S . -B $(WEB_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/web/toolchain.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DSNACK_WEB_PREFIX=$$prefix -DSNACK_WEB_NATIVE_BUILD=$(abspath $(BUILD)) -DSNACK_BENCH=OFF >/dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	python3 tools/web/serve.py $(WEB_BUILD)/site --host $(HOST) --port $(PORT)

test-web: web
	cmake --build $(BUILD) --target snackstand -j $(JOBS)
	cd $(WEB_BUILD) && NODE_OPTIONS=--no-experimental-fetch ctest --output-on-failure -j $(JOBS)
	tools/web/test-browser.sh $(WEB_BUILD)/site $(BUILD)
