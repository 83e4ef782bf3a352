// DIRTYESP program [arguments]: runs the program with garbage in the high
// word of ESP, as some PCs start a program, and ends with its exit status.
// A program that sets only SP then addresses its stack through a 32-bit ESP
// far outside its segment.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    cld
    // Keep this program's own memory only, so that DOS has room to load.
    movw $stack_top + 15, %bx
    shrw $4, %bx
    movb $0x4A, %ah
    int $0x21
    movw $stack_top, %sp

    // The program name is the first word of the tail; the rest is its tail.
    call first_word
    jc usage
    movw $child_tail + 1, %di
    xorw %cx, %cx
    cmpb $'\r', %al
    je end_tail
    movb $' ', %al
copy:
    stosb
    incw %cx
    lodsb
    cmpb $'\r', %al
    jne copy
end_tail:
    movb $'\r', %al
    stosb
    movb %cl, child_tail

    movw %cs, params + 4
    movw %cs, params + 8
    movw %cs, params + 12
    movw %sp, saved_sp
    movw $params, %bx
    pushw %cs
    popw %es
    movl %esp, %eax
    orl $0x7F5A0000, %eax
    movl %eax, %esp
    movw $0x4B00, %ax
    int $0x21
    // Everything but CS:IP is lost over EXEC.
    movw %cs, %bx
    movw %bx, %ds
    movw %bx, %es
    movw %bx, %ss
    movl $0, %esp
    movw saved_sp, %sp
    jc cannot_run
    movb $0x4D, %ah
    int $0x21
    movb $0x4C, %ah
    int $0x21

usage:
cannot_run:
    movw $cannot_run_text, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

cannot_run_text: .ascii "usage: DIRTYESP program [arguments]\r\n$"

#include "first_word.inc"

saved_sp:   .word 0
// EXEC's parameter block: the environment is inherited, the tail is ours,
// and both FCBs are the blank one below.
params:     .word 0
            .word child_tail, 0
            .word blank_fcb, 0
            .word blank_fcb, 0
blank_fcb:  .byte 0
            .ascii "           "
            .space 24
child_tail: .space 129
    .balign 2
    .space 512
stack_top:
