// Start-up of a .COM program whose data lives in a segment of its own: the
// code runs at CS:0100h as DOS loaded it, and DS = ES = SS point to the
// paragraph where the linker put .rodata, .data and .bss (see com.ld).
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    cld
    // The whole data segment must lie inside the memory DOS gave us; the
    // word at PSP:0002h is the segment just past it.
    movw %cs, %ax
    addw $__data_paragraph, %ax
    movw %ax, %bx
    addw $0x1000, %bx
    jc no_memory
    cmpw 2, %bx
    ja no_memory

    movw %ax, %es
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb

    // The command tail is copied while DS still addresses the PSP.
    movw $0x80, %si
    movw $dos_command_tail, %di
    movw $128, %cx
    rep movsb
    movw %cs, %es:dos_psp_segment

    movw %es, %ax
    movw %ax, %ds
    movw %ax, %ss
    // Both halves of ESP: the high word may hold anything at entry.
    movl $0xFFFC, %esp

    calll dos_start
    // dos_start returns the exit status in AL.
    movb $0x4C, %ah
    int $0x21

no_memory:
    movw $not_enough_memory, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C08, %ax
    int $0x21

not_enough_memory:
    .ascii "Not enough memory\r\n$"
