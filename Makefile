# The everyday commands; CMake does the real work in build/.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps demo test bench fuzz screenshots clean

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

# Pictures of the configurator's screens, drawn from its own video memory.
screenshots: all
	@mkdir -p docs
	$(BUILD)/screenshot docs

test: deps all
	ctest --test-dir $(BUILD) --output-on-failure -j2

clean:
	rm -rf $(BUILD)
