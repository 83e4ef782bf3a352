# The everyday commands; CMake does the real work in build/.
BUILD ?= build
CMAKE_FLAGS ?=

# Each step installs the Debian packages it needs (tools/install-deps names
# them); deps is everything, as CI wants.
DEPS_SETS := build test deb dos dos-zip dos-demo bench fuzz

.PHONY: all deps $(addprefix deps-,$(DEPS_SETS)) demo test deb dos dos-zip dos-demo bench \
	bench-fwtable fuzz screenshots clean

all: $(BUILD)/build.ninja
	cmake --build $(BUILD)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

deps:
	@tools/install-deps
$(addprefix deps-,$(DEPS_SETS)):
	@tools/install-deps $(@:deps-%=%)

# A sample program file in a scratch folder, and the configurator on it.
demo: deps-build all
	@dir=$$(mktemp -d /tmp/fwsetup-demo.XXXXXX) && \
	$(BUILD)/make_sample_fw $$dir/fw.exe && \
	echo "fwsetup in $$dir" && cd $$dir && $(CURDIR)/$(BUILD)/fwsetup; \
	echo "the sample program file stays in $$dir"

# Pictures of the configurator's screens, drawn from its own video memory.
screenshots: all
	@mkdir -p docs
	$(BUILD)/screenshot docs

# The configurator on a pseudo-terminal beside a minimal ncurses program and
# dialog --form; figures, not tests. RUNS sets the repetitions.
RUNS ?= 15
bench: deps-bench all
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
bench-fwtable: all
	cmake --build $(BUILD) --target bench_fwtable

# The DOS programs, built by clang for real mode into build-dos/.
dos: deps-dos
	$(MAKE) --no-print-directory -f platform/dos/dos.mk DOS_BUILD=build-dos

# The FreeDOS package build-dos/FWTOOLS.ZIP: the DOS programs, their manual
# pages as DOS text and the LSM, both taken from the configured $(BUILD).
dos-zip: deps-dos-zip dos $(BUILD)/build.ninja
	cmake --build $(BUILD) --target dos_zip

# Both DOS programs beside a sample FW.EXE in a scratch folder, which
# DOSBox's window shows as drive C:.
dos-demo: deps-dos-demo
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "dos-demo: no display (DISPLAY is not set): DOSBox needs a window"; exit 1; fi
	@$(MAKE) --no-print-directory dos all
	@dir=$$(mktemp -d /tmp/fwsetup-dos-demo.XXXXXX) && \
	$(BUILD)/make_sample_fw $$dir/FW.EXE && cp build-dos/FWSETUP.COM build-dos/FWTABLE.COM $$dir/ && \
	echo "DOSBox on $$dir as C:" && dosbox -c "mount c $$dir" -c "c:" >/dev/null; \
	echo "the folder stays in $$dir"

clean:
	rm -rf $(BUILD) build-dos
