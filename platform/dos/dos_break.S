// dos_ignore_break (dos_break.h). The handler lives in the code segment, so
// DS points there while DOS takes its address.
    .code16
    .text
    .globl dos_ignore_break
dos_ignore_break:
    pushw %ds
    pushw %cs
    popw %ds
    movw $ignore_break, %dx
    movw $0x2523, %ax
    int $0x21
    popw %ds
    retl

// Returning with IRET tells DOS to go on.
ignore_break:
    iret
