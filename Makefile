# `make run` and `make test` do the whole set-up on a fresh Debian 12 machine.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: run test build setup configure clean bench

setup:
	@tools/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	$(BUILD)/app/alearo

test: CMAKE_FLAGS += -DALEARO_WERROR=ON
test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 300

bench: build
	@tools/setup bench/packages.txt
	$(BUILD)/bench/alearo_bench
	bench/compare_quote_load.sh $(BUILD)/bench/alearo_bench

clean:
	rm -rf $(BUILD)
