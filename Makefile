# Thin front door over CMake. `make run` and `make test` are the whole set-up on a fresh
# Debian machine: both install missing packages first (scripts/setup.sh).
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all setup configure build test run bench assets clean format fuzz soak install package web web-test web-serve gallery

all: build

setup:
	@./scripts/setup.sh

configure:
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: setup build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Only the game and what it loads (the video module comes with the engine), not the tests.
run: setup configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zestwick
	@./scripts/run.sh $(BUILD_DIR)

bench: setup build
	@$(BUILD_DIR)/bin/zestwick-bench --benchmark_min_time=0.2
	@# The store under 1000 random kills: never a torn store.
	@ZW_KILL_ROUNDS=1000 $(BUILD_DIR)/bin/test_engine --gtest_brief=1 \
		--gtest_filter='PreferencesTest.WriterKilledAtRandomMomentsNeverLeavesATornStore'
	@./bench/frame-pacing.sh $(BUILD_DIR)/bin 60

assets:
	@./scripts/make-assets.sh $(BUILD_DIR)-assets
	@./scripts/make-sounds.sh $(BUILD_DIR)-assets
	@./scripts/make-fonts.sh

# Every screen in each of its states at five screen sizes, every language and both sides of the
# cash switch, checked by machine; contact sheets and $(BUILD_DIR)/gallery/index.html.
gallery: setup build
	@./scripts/setup.sh gallery
	@python3 tools/gallery/gallery.py --bin $(BUILD_DIR)/bin --out $(BUILD_DIR)/gallery \
		--allow tests/gallery/known-defects.txt --jobs $(JOBS)

# Installs the game, stripped, under PREFIX (bin/, share/zestwick/assets, the .desktop file and
# the icons); `make package` makes the .deb of the same tree in BUILD_DIR.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

package: setup build
	@cd $(BUILD_DIR) && cpack -G DEB

# libFuzzer over every reader of outside input, FUZZ_SECONDS per target (clang, own build folder).
FUZZ_SECONDS ?= 60
fuzz:
	@./scripts/setup.sh fuzz
	@./scripts/fuzz.sh $(BUILD_DIR)-fuzz $(FUZZ_SECONDS)

# Hours of simulated autoplay with ads under the sanitizers; never part of make test.
SOAK_SECONDS ?= 7200
soak: setup
	@./scripts/soak.sh $(BUILD_DIR)-soak $(SOAK_SECONDS)

# The web build (WebAssembly, for phones' browsers): libraries from Debian's sources, then the
# game and its page in $(WEB_DIR)/site. web-test drives it in headless Chromium at phone sizes.
WEB_DIR ?= build-web
web:
	@./web/build.sh $(WEB_DIR)

web-test: web
	@./web/test.sh $(WEB_DIR)

web-serve: web
	@python3 web/serve.py $(WEB_DIR)/site 8080

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
