# make run: installs what is missing, builds the program and the board-test
# ROM set (not the tests), runs the program on that set.
# make test: installs what is missing, builds, runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps-build deps-test deps-fuzz deps-arm64 deps-package configure build run test test-sanitize test-none \
	test-portable test-arm64 test-retroarch deps-retroarch test-windows deps-windows web deps-web serve-web \
	test-web bench-web web-test-packages fuzz-smoke package golden clean

all: build

# Each step installs what it needs, and no more (see scripts/install-deps).
deps-build deps-test deps-fuzz deps-arm64 deps-package deps-retroarch deps-windows deps-web: deps-%:
	./scripts/install-deps $*

configure: deps-build
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target torvex boardtest-roms
	$(BUILD_DIR)/torvex -dir $(BUILD_DIR)/roms -scale 2

# The packages of the tests first, then the build (one apt-get at a time).
test: deps-test
	$(MAKE) build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The whole suite in other builds, each in a folder of its own: with the
# address and undefined-behaviour sanitizers; in a build type without
# optimisation flags of its own; with the condition codes computed in C++,
# as on every host but x86-64, and the dispatch through switches of the web
# build.
VARIANT_FLAGS_sanitize = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEX_SANITIZE=ON
VARIANT_FLAGS_none = -DCMAKE_BUILD_TYPE=None
VARIANT_FLAGS_portable = -DCMAKE_BUILD_TYPE=Release -DTORVEX_PORTABLE_FLAGS=ON -DTORVEX_SWITCHED_DISPATCH=ON
test-sanitize test-none test-portable: test-%: deps-test
	cmake -S . -B $(BUILD_DIR)-$* $(VARIANT_FLAGS_$*)
	cmake --build $(BUILD_DIR)-$* -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)-$* --output-on-failure -j $(JOBS)

# Debian's RetroArch, headless, on the libretro core of the build and on
# that of the sanitized build (which test-sanitize makes; here only what the
# runs need is built in it).
test-retroarch: deps-retroarch
	$(MAKE) build
	$(BUILD_DIR)/torvex-retroarch-tests
	cmake -S . -B $(BUILD_DIR)-sanitize $(VARIANT_FLAGS_sanitize)
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS) --target torvex-retroarch-tests
	$(BUILD_DIR)-sanitize/torvex-retroarch-tests

# The whole program cross-built for 64-bit ARM, its tests run under qemu.
ARM64_ALLEGRO = $(CURDIR)/$(BUILD_DIR)-arm64/allegro
test-arm64: deps-arm64
	./scripts/arm64-allegro $(ARM64_ALLEGRO)
	PKG_CONFIG_PATH=$(ARM64_ALLEGRO)/usr/lib/aarch64-linux-gnu/pkgconfig \
		cmake -S . -B $(BUILD_DIR)-arm64 -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
	cmake --build $(BUILD_DIR)-arm64 -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)-arm64 --output-on-failure -j $(JOBS)

# The libretro core cross-built for x86-64 Windows (and the tests' frontend
# that drives it), beside the Linux build's core, under wine. The Windows
# build takes the font's letters from the Linux build, and reads zipped
# sets with a libzip cross-built from Debian's source, once, into its folder.
WINDOWS_BUILD_DIR = $(BUILD_DIR)-windows
test-windows: deps-windows configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target torvex_libretro torvex-core-run boardtest-roms
	JOBS=$(JOBS) ./scripts/windows-libzip $(WINDOWS_BUILD_DIR)
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
		-DTORVEX_HOST_GLYPHS=$(CURDIR)/$(BUILD_DIR)/generated/video/font_glyphs.hpp
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)
	./scripts/windows-core-check $(BUILD_DIR) $(WINDOWS_BUILD_DIR)

# The game in a web page: the core and the services built as WebAssembly
# with Debian's emscripten (cmake/web_core.cmake), laid out in
# $(BUILD_DIR)/web with the page and the board-test set of the Linux build,
# whose font's letters the web build takes too. Debian's emcc needs its own
# node modules where the machine's node is not Debian's.
WEB_BUILD_DIR = $(BUILD_DIR)-web
WEB_PORT ?= 8060
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
web: deps-web configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target boardtest-roms torvex_video
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
		-DTORVEX_HOST_GLYPHS=$(CURDIR)/$(BUILD_DIR)/generated/video/font_glyphs.hpp
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)
	./scripts/web-page $(BUILD_DIR) $(WEB_BUILD_DIR)

# The page of `make web` on 127.0.0.1 only.
serve-web: web
	./scripts/serve-web $(BUILD_DIR)/web $(WEB_PORT)

# The web page in Debian's Chromium (headless, driven by the npm packages
# locked in WEB_TESTS), held to the native build's headless runner, which
# the tests run for their references. bench-web sets the page's speed beside
# the native build's, both in the same run.
WEB_TESTS = tests/frontends/web
WEB_TEST_ENV = TORVEX_BUILD_DIR=$(abspath $(BUILD_DIR)) CHROMIUM=/usr/bin/chromium
web-test-packages: deps-web
	cd $(WEB_TESTS) && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund

test-web: web-test-packages configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target torvex-headless boardtest-roms
	$(MAKE) web
	./scripts/web-tail-calls $(WEB_BUILD_DIR)
	cd $(WEB_TESTS) && $(WEB_TEST_ENV) node --test --test-concurrency=$(JOBS) *.test.mjs

bench-web: web-test-packages configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target torvex-bench boardtest-roms
	$(MAKE) web
	cd $(WEB_TESTS) && $(WEB_TEST_ENV) node bench_web.mjs

# Each fuzz target for a bounded time over its corpus.
fuzz-smoke: deps-fuzz
	./scripts/fuzz-smoke

# The Debian package of the build, held to lintian's errors.
package: deps-package
	$(MAKE) build
	cd $(BUILD_DIR) && cpack
	lintian --fail-on error $(BUILD_DIR)/torvex_*.deb

# Rewrites the golden frame of the tests after an intended change of the picture.
golden: build
	cmake --build $(BUILD_DIR) --target golden

clean:
	rm -rf $(BUILD_DIR)
