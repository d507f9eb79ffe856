# make run: installs what is missing, builds, runs the program.
# make test: installs what is missing, builds, runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test golden clean

all: build

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/torvex -dir $(BUILD_DIR)/roms

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Rewrites the golden frame of the tests after an intended change of the picture.
golden: build
	cmake --build $(BUILD_DIR) --target golden

clean:
	rm -rf $(BUILD_DIR)
