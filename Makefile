# Thin driver over CMake. `make` builds, `make test` builds and runs every test, `make play` starts
# the game. Each first checks the Debian packages the build needs and installs the missing ones.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test play bench clean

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

play: build
	$(BUILD)/snackstand

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)

# Plays every level with the bot and rewrites docs/balance.md and its charts.
.PHONY: balance
balance: build
	python3 tools/balance/balance.py --build $(BUILD) --jobs $(JOBS)
