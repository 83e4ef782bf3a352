// CURSHAPE hhhh: sets the cursor shape (int 10h function 01h, CX: start
// line high, end line low; bit 13 hides the cursor), as a user's program
// may have left it.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    call first_word
    jc usage
    movw %dx, %si
    xorw %cx, %cx
digit:
    lodsb
    testb %al, %al
    jz set
    orb $0x20, %al
    subb $'0', %al
    cmpb $9, %al
    jbe add
    subb $'a' - '0' - 10, %al
add:
    shlw $4, %cx
    orb %al, %cl
    jmp digit
set:
    movb $0x01, %ah
    int $0x10
    movw $0x4C00, %ax
    int $0x21
usage:
    movw $usage_text, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

usage_text: .ascii "usage: CURSHAPE hhhh\r\n$"

#include "first_word.inc"
