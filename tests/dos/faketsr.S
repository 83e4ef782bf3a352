// FAKETSR identifier: a resident test helper that answers the residency
// check of the resident-program library: interrupt 2Fh with AX = 5453h,
// BX = 0 and DS:SI pointing to the 8-character identifier given on its
// command line returns AX = FFFFh (and CX = 0). Other calls go on to the
// previous handler.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    jmp install

old_int2f:      .long 0
identifier:     .ascii "        "

handler:
    cmpw $0x5453, %ax
    jne chain
    testw %bx, %bx
    jne chain
    pushw %es
    pushw %di
    pushw %si
    pushw %cx
    pushw %cs
    popw %es
    movw $identifier, %di
    movw $8, %cx
    cld
    repe cmpsb
    popw %cx
    popw %si
    popw %di
    popw %es
    jne chain
    movw $0xFFFF, %ax
    xorw %cx, %cx
    iret
chain:
    ljmpw *%cs:old_int2f

install:
    call first_word
    jc usage
    movw %dx, %si
    movw $identifier, %di
    movw $8, %cx
copy:
    lodsb
    testb %al, %al
    jz copied
    stosb
    loop copy
copied:
    movw $0x352F, %ax
    int $0x21
    movw %bx, old_int2f
    movw %es, old_int2f + 2
    movw $handler, %dx
    movw $0x252F, %ax
    int $0x21
    movw $install + 15, %dx
    shrw $4, %dx
    movw $0x3100, %ax
    int $0x21

usage:
    movw $usage_text, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

usage_text: .ascii "usage: FAKETSR identifier\r\n$"

#include "first_word.inc"
