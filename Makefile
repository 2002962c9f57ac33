# `make run` and `make test` do the whole set-up on a fresh Debian 12 machine.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: run test build setup configure clean bench fuzz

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
	bench/compare_thumbnails.sh $(BUILD)

clean:
	rm -rf $(BUILD)

# The JPEG fuzz target (clang, libFuzzer). New inputs go to $(FUZZ_BUILD)/corpus;
# the committed corpus in tests/fuzz/corpus and the hand pictures seed it.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
fuzz: setup
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DALEARO_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) --target jpeg_fuzzer
	@mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/tests/fuzz/jpeg_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
	  $(FUZZ_BUILD)/corpus tests/fuzz/corpus resources/rcdata
