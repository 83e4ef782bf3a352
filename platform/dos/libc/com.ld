/* A .COM file whose code and data sit in separate 64 KiB segments. The code
   is linked at 0100h, where DOS loads it. The data is linked at offset 0 and
   stored right after the code, on a paragraph boundary, so that the start-up
   code can make DS = ES = SS = CS + __data_paragraph. The two address ranges
   overlap on purpose (ld runs with --no-check-sections). */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)
/* The start-up code lies in the library's archive like the rest of it. */
EXTERN(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    __code_end = .;
    ASSERT(__code_end <= 0x10000, "code over 64 KiB")

    . = 0;
    .data : AT(ALIGN(LOADADDR(.text) + SIZEOF(.text), 16)) {
        *(.rodata .rodata.*)
        *(.data .data.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    }
    .bss (NOLOAD) : {
        . = ALIGN(4);
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(2);
        __bss_end = .;
    }
    __data_paragraph = LOADADDR(.data) / 16;
    /* Memory right after the data segment, for a program that defines how
       many paragraphs it needs there. */
    PROVIDE(__paragraphs_past_data = 0);
    /* DOS loads a .COM file whole into one segment, after the PSP. */
    ASSERT(LOADADDR(.data) + SIZEOF(.data) <= 0x10000, ".COM file over 65,280 bytes")
    /* The stack takes the rest of the data segment. */
    ASSERT(__bss_end <= 0xF000, "data over 60 KiB: no room left for the stack")

    /DISCARD/ : {
        *(.comment) *(.note*) *(.eh_frame*) *(.debug*)
        *(.fini_array*) *(.ctors) *(.dtors)
    }
}
