# The DOS programs: .COM files for real mode on an 80386 or later, compiled
# by clang and linked by GNU ld with com.ld, from the same targets as the
# Linux programs:
#   cmake -S . -B build-dos -G Ninja -DCMAKE_TOOLCHAIN_FILE=platform/dos/libc/toolchain.cmake
# (tools/build-dos does that, and builds).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(PLATFORM_DOS ON)

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_ASM_COMPILER clang)
set(CMAKE_LINKER ld)
set(CMAKE_OBJCOPY objcopy)
# Nothing links without the library and the linker script: the compiler
# checks make static libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# -march=i386: without it clang uses cmov, which DOSBox and a 386 do not have.
set(dos_arch_flags "-m16 -march=i386 -Os -ffreestanding -fno-pic -fno-asynchronous-unwind-tables -fno-stack-protector -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT
  "${dos_arch_flags} -fno-exceptions -fno-rtti -fno-threadsafe-statics -nostdinc++ -nostdlibinc")
set(CMAKE_ASM_FLAGS_INIT "${dos_arch_flags}")

# ld drops unused sections only when it writes ELF: the programs are linked
# to ELF (NAME.COM.elf), and the loaded bytes from 0100h on are copied out
# (dos_com_program in CMakeLists.txt beside this file).
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-m elf_i386 -nostdlib -T ${CMAKE_CURRENT_LIST_DIR}/com.ld --no-check-sections --gc-sections --oformat elf32-i386 -z noexecstack")
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_LINKER> <LINK_FLAGS> -o <TARGET> <OBJECTS> <LINK_LIBRARIES>")
set(CMAKE_ASM_LINK_EXECUTABLE "<CMAKE_LINKER> <LINK_FLAGS> -o <TARGET> <OBJECTS> <LINK_LIBRARIES>")
