# The DOS programs: .COM files built with clang for real mode and linked by
# GNU ld with com.ld. Run from the top of the source tree:
#   make -f platform/dos/dos.mk [DOS_BUILD=build-dos]
DOS_BUILD ?= build-dos
DOS_CXX ?= clang++
DOS_LD ?= ld
DOS_OBJCOPY ?= objcopy

# -march=i386: without it clang uses cmov, which DOSBox and a 386 do not have.
DOS_ARCH := -m16 -march=i386 -Os -ffreestanding -fno-pic -fno-asynchronous-unwind-tables \
    -fno-stack-protector -ffunction-sections -fdata-sections
DOS_CXXFLAGS := $(DOS_ARCH) -std=c++20 -fno-exceptions -fno-rtti -fno-threadsafe-statics \
    -nostdinc++ -nostdlibinc -isystem platform/dos/libc/include -I. -DPLATFORM_DOS \
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -MMD -MP
DOS_LDFLAGS := -m elf_i386 -nostdlib -T platform/dos/libc/com.ld --no-check-sections --gc-sections \
    --oformat elf32-i386 -z noexecstack
# ld drops unused sections only when it writes ELF: link to ELF, then copy
# out the loaded bytes from 0100h on.
dos_link = $(DOS_LD) $(DOS_LDFLAGS) -o $@.elf $(filter %.o,$^) && $(DOS_OBJCOPY) -O binary $@.elf $@

# The runtime every program starts with.
DOS_RUNTIME := platform/dos/libc/start.S platform/dos/libc/dos_start.cpp platform/dos/libc/string.cpp \
    platform/dos/libc/format.cpp platform/dos/libc/stdio.cpp platform/dos/libc/stdlib.cpp \
    platform/dos/libc/cxx_support.cpp platform/dos/dos_file.cpp platform/dos/dos_error.cpp \
    platform/dos/libc/divide.cpp platform/dos/dos_critical.S
# Files and standard output for the programs' logic.
DOS_FILES := platform/dos/files.cpp platform/dos/output.cpp platform/output_format.cpp \
    platform/dos/dos_break.S platform/dos/number_text.cpp
# The platform layer: the machine-independent parts are the Linux build's own.
DOS_PLATFORM := platform/dos/dos_console.cpp platform/dos/resident.cpp \
    platform/video.cpp platform/window.cpp platform/bios.cpp platform/console.cpp \
    platform/keys.cpp

# The configurator: its logic is the Linux build's own.
DOS_SETUP := $(filter-out setup/main.cpp,$(wildcard setup/*.cpp)) platform/typed_console.cpp \
    platform/dos/cp437_text.cpp platform/dos/screen_program.cpp setup/main.cpp
FWTABLE := fonttable/dos_text_reader.cpp fonttable/win_ini_fonts.cpp fonttable/list_writer.cpp \
    fonttable/messages.cpp fonttable/fwtable_main.cpp platform/dos/plain_program.cpp fonttable/main.cpp
# The sizes the programs must keep to: the build fails past them.
FWTABLE_MAX_BYTES := 12288
FWSETUP_MAX_BYTES := 40960

# Test programs and helpers run in DOSBox by tests/dos.
DOS_PROBE := tests/dos/probe.cpp tests/dos/probe_screen.cpp
DOS_TEST_COMS := $(DOS_BUILD)/DOSPROBE.COM $(DOS_BUILD)/KEYFEED.COM $(DOS_BUILD)/FAKETSR.COM \
    $(DOS_BUILD)/VMODE.COM $(DOS_BUILD)/DIRTYESP.COM \
    $(DOS_BUILD)/EATMEM.COM $(DOS_BUILD)/INJECT.COM $(DOS_BUILD)/SCRDUMP.COM $(DOS_BUILD)/CURSHAPE.COM \
    $(DOS_BUILD)/ALTER.COM $(DOS_BUILD)/DOSBREAK.COM $(DOS_BUILD)/SHARING.COM

dos_objects = $(patsubst %,$(DOS_BUILD)/obj/%.o,$(1))

.PHONY: dos dos-tests dos-programs
dos: dos-programs dos-tests
dos-programs: $(DOS_BUILD)/FWTABLE.COM $(DOS_BUILD)/FWSETUP.COM
dos-tests: $(DOS_TEST_COMS)

$(DOS_BUILD)/FWSETUP.COM: $(call dos_objects,$(DOS_RUNTIME) $(DOS_FILES) $(DOS_PLATFORM) $(DOS_SETUP)) platform/dos/libc/com.ld
	$(dos_link)
	@size=$$(wc -c < $@); if [ $$size -gt $(FWSETUP_MAX_BYTES) ]; then \
	    echo "$@: $$size bytes, over $(FWSETUP_MAX_BYTES)"; rm -f $@; exit 1; fi

$(DOS_BUILD)/obj/%.cpp.o: %.cpp
	@mkdir -p $(dir $@)
	$(DOS_CXX) $(DOS_CXXFLAGS) -c $< -o $@

$(DOS_BUILD)/obj/%.S.o: %.S
	@mkdir -p $(dir $@)
	$(DOS_CXX) $(DOS_ARCH) -MMD -MP -c $< -o $@

$(DOS_BUILD)/DOSPROBE.COM: $(call dos_objects,$(DOS_RUNTIME) $(DOS_PLATFORM) $(DOS_FILES) $(DOS_PROBE)) platform/dos/libc/com.ld
	$(dos_link)

$(DOS_BUILD)/FWTABLE.COM: $(call dos_objects,$(DOS_RUNTIME) $(DOS_FILES) $(FWTABLE)) platform/dos/libc/com.ld
	$(dos_link)
	@size=$$(wc -c < $@); if [ $$size -gt $(FWTABLE_MAX_BYTES) ]; then \
	    echo "$@: $$size bytes, over $(FWTABLE_MAX_BYTES)"; rm -f $@; exit 1; fi

# The helpers are whole in assembly: one segment, no runtime.
define dos_helper
$$(DOS_BUILD)/$(1).COM: $$(DOS_BUILD)/obj/tests/dos/$(2).S.o platform/dos/libc/com.ld
	$$(dos_link)
endef
$(eval $(call dos_helper,KEYFEED,keyfeed))
$(eval $(call dos_helper,FAKETSR,faketsr))
$(eval $(call dos_helper,VMODE,vmode))
$(eval $(call dos_helper,DIRTYESP,dirtyesp))
$(eval $(call dos_helper,EATMEM,eatmem))
$(eval $(call dos_helper,INJECT,inject))
$(eval $(call dos_helper,SCRDUMP,scrdump))
$(eval $(call dos_helper,CURSHAPE,curshape))
$(eval $(call dos_helper,ALTER,alter))
$(eval $(call dos_helper,DOSBREAK,dosbreak))
$(eval $(call dos_helper,SHARING,sharing))

-include $(shell find $(DOS_BUILD)/obj -name '*.d' 2>/dev/null)
