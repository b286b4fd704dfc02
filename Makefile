BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/install-desktop-entry $(abspath $(BUILD_DIR))/rodudovirer
	@$(BUILD_DIR)/rodudovirer

test: build
	@scripts/install-test-deps
	@scripts/run-tests $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR)
