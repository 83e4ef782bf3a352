// ALTER fn n file S|T: a resident test helper that changes file just before
// the n-th call of interrupt 21h function fn (both in hex) goes on to DOS,
// as another program would while the one under test runs: S appends a
// byte (the size changes), T writes its first byte again as it was (bytes
// and size stay; DOS gives the file the date and time of the write, so an
// older file's stamp changes).
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    jmp install

old_int21:      .long 0
function:       .byte 0
how:            .byte 0
countdown:      .word 0
file_name:      .space 80
one_byte:       .byte 'x'

handler:
    cmpb %cs:function, %ah
    jne chain
    decw %cs:countdown
    jz alter
chain:
    ljmpw *%cs:old_int21

alter:
    pushw %ax
    pushw %bx
    pushw %cx
    pushw %dx
    pushw %ds
    pushw %cs
    popw %ds
    movw $0x3D02, %ax
    movw $file_name, %dx
    int $0x21
    jc altered
    movw %ax, %bx
    movw $0x4202, %ax
    cmpb $'T', how
    jne seek
    movb $0x3F, %ah
    movw $1, %cx
    movw $one_byte, %dx
    int $0x21
    movw $0x4200, %ax
seek:
    xorw %cx, %cx
    xorw %dx, %dx
    int $0x21
    movb $0x40, %ah
    movw $1, %cx
    movw $one_byte, %dx
    int $0x21
    movb $0x3E, %ah
    int $0x21
altered:
    popw %ds
    popw %dx
    popw %cx
    popw %bx
    popw %ax
    jmp chain

// Everything below is given back to DOS once the hook is in place.
install:
    call hook_args
    jc usage
    call next_word
    jc usage
    pushw %si
    movw %dx, %si
    movw $file_name, %di
copy:
    lodsb
    stosb
    testb %al, %al
    jnz copy
    popw %si
    call next_word
    jc usage
    movw %dx, %di
    movb (%di), %al
    andb $0xDF, %al
    movb %al, how
    jmp stay_hooked

usage:
    movw $usage_text, %dx
    jmp refuse

usage_text: .ascii "usage: ALTER fn n file S|T (hex)\r\n$"

#include "hook21.inc"
