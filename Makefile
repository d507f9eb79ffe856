# make run: installs what is missing, builds, runs the program.
# make test: installs what is missing, builds, runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-sanitize test-none test-portable test-arm64 fuzz-smoke golden clean

all: build

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/torvex -dir $(BUILD_DIR)/roms -scale 2

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The whole suite built with the address and undefined-behaviour sanitizers.
test-sanitize: deps
	cmake -S . -B $(BUILD_DIR)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEX_SANITIZE=ON
	cmake --build $(BUILD_DIR)-sanitize -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)-sanitize --output-on-failure -j $(JOBS)

# The whole suite in a build type without optimisation flags of its own.
test-none: deps
	cmake -S . -B $(BUILD_DIR)-none -DCMAKE_BUILD_TYPE=None
	cmake --build $(BUILD_DIR)-none -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)-none --output-on-failure -j $(JOBS)

# The whole suite with the condition codes computed in C++, as on every host
# but x86-64.
test-portable: deps
	cmake -S . -B $(BUILD_DIR)-portable -DCMAKE_BUILD_TYPE=Release -DTORVEX_PORTABLE_FLAGS=ON
	cmake --build $(BUILD_DIR)-portable -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)-portable --output-on-failure -j $(JOBS)

# The whole program cross-built for 64-bit ARM, its tests run under qemu.
ARM64_ALLEGRO = $(CURDIR)/$(BUILD_DIR)-arm64/allegro
test-arm64: deps
	./scripts/arm64-allegro $(ARM64_ALLEGRO)
	PKG_CONFIG_PATH=$(ARM64_ALLEGRO)/usr/lib/aarch64-linux-gnu/pkgconfig \
		cmake -S . -B $(BUILD_DIR)-arm64 -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
	cmake --build $(BUILD_DIR)-arm64 -j $(JOBS)
	ctest --test-dir $(BUILD_DIR)-arm64 --output-on-failure -j $(JOBS)

# Each fuzz target for a bounded time over its corpus.
fuzz-smoke: deps
	./scripts/fuzz-smoke

# Rewrites the golden frame of the tests after an intended change of the picture.
golden: build
	cmake --build $(BUILD_DIR) --target golden

clean:
	rm -rf $(BUILD_DIR)
