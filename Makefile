# make run: installs what is missing, builds, runs the program.
# make test: installs what is missing, builds, runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-sanitize test-none fuzz-smoke golden clean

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

# Each fuzz target for a bounded time over its corpus.
fuzz-smoke: deps
	./scripts/fuzz-smoke

# Rewrites the golden frame of the tests after an intended change of the picture.
golden: build
	cmake --build $(BUILD_DIR) --target golden

clean:
	rm -rf $(BUILD_DIR)
