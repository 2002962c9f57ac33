# `make run` and `make test` do the whole set-up on a fresh Debian 12 machine.
BUILD ?= build
CMAKE_FLAGS ?=

SAN_BUILD ?= build-san
PREFIX ?= $(HOME)/.local

.PHONY: run test test-san build setup configure clean bench bench-startup fuzz install

setup:
	@tools/setup

# Every target of the one build folder is configured alike (warnings as errors,
# as CI has them), so `make test` after `make run` builds only what is left.
configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALEARO_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

# Only the program and what it needs (its quote archive among them); the
# tests and benchmarks wait for `make test`.
run: configure
	@cmake --build $(BUILD) --target alearo
	$(BUILD)/app/alearo

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 300

# The program, its quote archive, desktop entry, icons and metadata under
# $(PREFIX): bin/, share/alearo/, share/applications/, share/icons/hicolor/
# and share/metainfo/.
install: configure
	@cmake --build $(BUILD) --target alearo alearo_icons
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# Every suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# undefined behaviour ends the test that meets it.
test-san: setup
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALEAROSAN=ON -DALEARO_WERROR=ON >/dev/null
	@cmake --build $(SAN_BUILD)
	cd $(SAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure --timeout 600

bench: build
	@tools/setup bench/packages.txt
	$(BUILD)/bench/alearo_bench
	$(BUILD)/bench/alearo_set_wallpaper_bench
	bench/compare_thumbnails.sh $(BUILD)
	bench/compare_quote_load.sh $(BUILD)/bench/alearo_bench

# Start-up time and memory beside an empty window, under a window manager.
bench-startup: build
	@tools/setup bench/packages.txt
	bench/startup.sh $(BUILD)/app/alearo $(BUILD)/bench/empty_window $(BUILD)/bench/startup_probe

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

# A fuzz target (clang, libFuzzer), named by FUZZ_TARGET: jpeg (the default),
# picture, thumbnail, zip, ini, category, grid, text, registry or version. New inputs go
# to $(FUZZ_BUILD)/corpus-<target> and a crash's input to $(FUZZ_BUILD)/; the
# committed corpus in tests/fuzz/corpus/<target> seeds it, and the hand
# pictures seed the two picture targets too.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_TARGET ?= jpeg
FUZZ_TARGETS := jpeg picture thumbnail zip ini category grid text registry version
FUZZ_SEEDS_jpeg := resources/rcdata
FUZZ_SEEDS_picture := resources/rcdata
fuzz: setup
	@tools/setup tests/fuzz/packages.txt
	@$(if $(filter $(FUZZ_TARGET),$(FUZZ_TARGETS)),,$(error FUZZ_TARGET=$(FUZZ_TARGET) is none of: $(FUZZ_TARGETS)))
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DALEARO_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) --target $(FUZZ_TARGET)_fuzzer
	@mkdir -p $(FUZZ_BUILD)/corpus-$(FUZZ_TARGET)
	$(FUZZ_BUILD)/tests/fuzz/$(FUZZ_TARGET)_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
	  -rss_limit_mb=2560 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus-$(FUZZ_TARGET) \
	  tests/fuzz/corpus/$(FUZZ_TARGET) $(FUZZ_SEEDS_$(FUZZ_TARGET))
