# The everyday commands; CMake does the real work in build/.
BUILD ?= build
CMAKE_FLAGS ?=

# Each step installs the Debian packages it needs (tools/install-deps names
# them); deps is everything, as CI wants.
DEPS_SETS := build test deb dos dos-zip dos-demo bench fuzz

.PHONY: all deps $(addprefix deps-,$(DEPS_SETS)) configured demo test deb dos dos-zip dos-demo \
	bench bench-fwtable fuzz screenshots clean

all: $(BUILD)/build.ninja
	cmake --build $(BUILD)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

# The build folder configured, quietly: what the configuring says about the
# test tools is no matter for a step that builds none of the tests.
configured:
	@[ -f $(BUILD)/build.ninja ] || { mkdir -p $(BUILD) && \
	    echo "configuring $(BUILD) (the log: $(BUILD)/configure.log)" && \
	    cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >$(BUILD)/configure.log 2>&1 || \
	    { cat $(BUILD)/configure.log; exit 1; }; }

deps:
	@tools/install-deps
$(addprefix deps-,$(DEPS_SETS)):
	@tools/install-deps $(@:deps-%=%)

# A sample program file in $(BUILD)/demo, and the configurator on it: only
# those two programs are built.
demo: deps-build configured
	cmake --build $(BUILD) --target fwsetup make_sample_fw
	@tools/demo $(BUILD)

# Pictures of the configurator's screens, drawn from its own video memory.
screenshots: deps-build configured
	cmake --build $(BUILD) --target screenshot
	@mkdir -p docs
	$(BUILD)/screenshot docs

# The configurator on a pseudo-terminal beside a minimal ncurses program and
# dialog --form; figures, not tests. RUNS sets the repetitions.
RUNS ?= 15
bench: deps-bench configured
	cmake --build $(BUILD) --target fwsetup make_sample_fw bench_minimal bench_down_cells
	python3 bench/fwsetup/run_bench.py $(BUILD) $(RUNS)
	@$(MAKE) --no-print-directory bench-fwtable

# Configured again, so that test tools installed since the last time are found.
test: deps-test
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j2

# The Debian package $(BUILD)/fontwren-tools_<version>_<arch>.deb, from a
# stripped release build of its own in $(BUILD)/package.
deb: deps-deb
	tools/make-deb $(BUILD)

# Each libFuzzer driver for a bounded number of inputs, from the committed
# seeds; new inputs gather in build-fuzz/corpus.
FUZZ_RUNS ?= 200000
fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DENABLE_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build build-fuzz
	@set -e; for f in build-fuzz/*_fuzzer; do \
	    name=$$(basename $$f _fuzzer); mkdir -p build-fuzz/corpus/$$name; \
	    echo "== $$name"; \
	    $$f -seed=1 -runs=$(FUZZ_RUNS) -timeout=10 -artifact_prefix=build-fuzz/ \
	        build-fuzz/corpus/$$name fuzz/seeds/$$name 2>&1 | tail -n 2; \
	done

# fwtable against the floor of its job, cat and grep; HUGE=1 adds a 1 GB
# win.ini. Scratch files go to BENCH_DIR (/tmp/fwtable-bench by default).
bench-fwtable: deps-build configured
	cmake --build $(BUILD) --target bench_fwtable

# The DOS programs, built by clang for real mode into build-dos/ from the
# same CMake targets, with the DOS toolchain (platform/dos/libc/).
dos: deps-dos
	@tools/build-dos build-dos

# The FreeDOS package build-dos/FWTOOLS.ZIP: the DOS programs, their manual
# pages as DOS text and the LSM, both taken from the configured $(BUILD).
dos-zip: deps-dos-zip dos configured
	cmake --build $(BUILD) --target dos_zip

# Both DOS programs beside a sample FW.EXE and WIN.INI in $(BUILD)/dos-demo,
# which DOSBox's window shows as drive C:.
dos-demo: deps-dos-demo
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "dos-demo: no display (DISPLAY is not set): DOSBox needs a window"; exit 1; fi
	@$(MAKE) --no-print-directory dos configured
	cmake --build $(BUILD) --target make_sample_fw
	@tools/dos-demo $(BUILD) build-dos

# Every folder these steps make: the build folder, the sanitizer build the
# README names, the DOS build and the fuzzing build.
clean:
	rm -rf $(BUILD) build-asan build-dos build-fuzz
