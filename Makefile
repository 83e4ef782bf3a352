# The everyday commands; CMake does the real work in build/.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps demo test bench bench-fwtable fuzz screenshots clean

all: $(BUILD)/build.ninja
	cmake --build $(BUILD)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

deps:
	@tools/install-deps

# A sample program file in a scratch folder, and the configurator on it.
demo: deps all
	@dir=$$(mktemp -d /tmp/fwsetup-demo.XXXXXX) && \
	$(BUILD)/make_sample_fw $$dir/fw.exe && \
	echo "fwsetup in $$dir" && cd $$dir && $(CURDIR)/$(BUILD)/fwsetup; \
	echo "the sample program file stays in $$dir"

test: deps all
	ctest --test-dir $(BUILD) --output-on-failure -j2

# fwtable against /bin/true, cat and grep; HUGE=1 adds a 1 GB win.ini.
bench-fwtable: all
	cmake --build $(BUILD) --target bench_fwtable

clean:
	rm -rf $(BUILD)
