// DOSBREAK: what DOS does with Ctrl-C and Ctrl-Break, for the tests of a
// program that must keep DOS from acting on them. DOSBox's DOS never looks
// for a break (function 33h only keeps the state), and its BIOS calls no
// interrupt 1Bh.
//   DOSBREAK LOAD   stays resident as DOS's break handling: interrupt 1Bh
//                   records a Ctrl-Break, as DOS's console driver does;
//                   before an interrupt 21h call (functions 01h to 0Ch
//                   always, the others but 33h while BREAK is on) a
//                   recorded break, or a Ctrl-C first in the BIOS keyboard
//                   buffer (read away), is written as "^C" and a new line,
//                   then interrupt 23h is called and the call goes on.
//   DOSBREAK ON     sets the break state, as the BREAK command does
//   DOSBREAK OFF
//   DOSBREAK        asks whether a key waits (function 0Bh, where DOS always
//                   looks for a break, as the shell's next batch line does),
//                   then prints the break state, where interrupt 1Bh points
//                   and how many breaks DOS has acted on since LOAD (in
//                   hex): "BREAK is on, int 1Bh at SSSS:OOOO, breaks 0000".
// A break left for the shell meets DOSBox's own interrupt 23h, which never
// returns: the batch file stops there.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    jmp main

old_int21:  .long 0
recorded:   .byte 0
acted_on:   .word 0

int1b:
    movb $1, %cs:recorded
    iret

int21:
    cmpb $0x33, %ah
    je chain
    pushw %ax
    pushw %bx
    pushw %dx
    cmpb $0x0C, %ah
    jbe look
    movw $0x3300, %ax
    pushf
    lcallw *%cs:old_int21
    testb %dl, %dl
    jz none
look:
    cmpb $0, %cs:recorded
    jne found
    movb $0x01, %ah
    int $0x16
    jz none
    cmpb $0x03, %al
    jne none
    xorb %ah, %ah
    int $0x16
found:
    movb $0, %cs:recorded
    incw %cs:acted_on
    xorw %bx, %bx
    movw $0x0E5E, %ax
    int $0x10
    movw $0x0E43, %ax
    int $0x10
    movw $0x0E0D, %ax
    int $0x10
    movw $0x0E0A, %ax
    int $0x10
    popw %dx
    popw %bx
    popw %ax
    int $0x23
    jmp chain
none:
    popw %dx
    popw %bx
    popw %ax
chain:
    ljmpw *%cs:old_int21

// Everything below is given back to DOS once loaded.
main:
    call first_word
    jc report
    movw %dx, %si
    lodsb
    cmpb $'L', %al
    je load
    cmpb $'O', %al
    jne usage
    lodsw
    movb $1, %dl
    cmpw $'N', %ax
    je set_state
    cmpw $('F' | 'F' << 8), %ax
    jne usage
    cmpb $0, (%si)
    jne usage
    decb %dl
set_state:
    movw $0x3301, %ax
    int $0x21
    movw $0x4C00, %ax
    int $0x21

load:
    movw $0x3521, %ax
    int $0x21
    movw %bx, old_int21
    movw %es, old_int21 + 2
    movw $int21, %dx
    movw $0x2521, %ax
    int $0x21
    movw $int1b, %dx
    movw $0x251B, %ax
    int $0x21
    movw $main + 15, %dx
    shrw $4, %dx
    movw $0x3100, %ax
    int $0x21

report:
    movb $0x0B, %ah
    int $0x21
    movw $0x3300, %ax
    int $0x21
    testb %dl, %dl
    movw $break_on, %dx
    jnz 1f
    movw $break_off, %dx
1:
    movb $0x09, %ah
    int $0x21
    movw $0x351B, %ax
    int $0x21
    movw %es, %ax
    call hex
    movb $':', %dl
    movb $0x02, %ah
    int $0x21
    movw %bx, %ax
    call hex
    movw $breaks, %dx
    movb $0x09, %ah
    int $0x21
    // The resident copy is the same code: its count is at the same offset.
    movw $0x3521, %ax
    int $0x21
    xorw %ax, %ax
    cmpw $int21, %bx
    jne 1f
    movw %es:acted_on, %ax
1:
    call hex
    movw $new_line, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C00, %ax
    int $0x21

// AX as four hex digits on standard output.
hex:
    movw $4, %cx
1:
    rolw $4, %ax
    pushw %ax
    andb $0x0F, %al
    addb $'0', %al
    cmpb $'9', %al
    jbe 2f
    addb $'A' - '9' - 1, %al
2:
    movb %al, %dl
    movb $0x02, %ah
    int $0x21
    popw %ax
    loop 1b
    ret

usage:
    movw $usage_text, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

break_on:   .ascii "BREAK is on, int 1Bh at $"
break_off:  .ascii "BREAK is off, int 1Bh at $"
breaks:     .ascii ", breaks $"
new_line:   .ascii "\r\n$"
usage_text: .ascii "usage: DOSBREAK [LOAD | ON | OFF]\r\n$"

#include "first_word.inc"
