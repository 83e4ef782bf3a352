// SCRDUMP file: writes what the user's screen holds to file: the 4,000
// bytes of text video memory (B000h in mode 7, else B800h), then the
// cursor's position (DX) and shape (CX) as int 10h function 03h gives them,
// little-endian: 4,004 bytes. Run next in a batch file, it shows what a
// program left on the screen.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    call first_word
    jc usage
    pushw %dx
    movb $0x03, %ah
    xorb %bh, %bh
    int $0x10
    movw %dx, cursor
    movw %cx, cursor + 2
    popw %dx
    movw $0x3C00, %ax
    xorw %cx, %cx
    int $0x21
    jc cannot_write
    movw %ax, %bx
    call write_screen
    jc cannot_write
    movw $cursor, %dx
    movw $4, %cx
    movb $0x40, %ah
    int $0x21
    jc cannot_write
    movb $0x3E, %ah
    int $0x21
    movw $0x4C00, %ax
    int $0x21

usage:
    movw $usage_text, %dx
    jmp fail
cannot_write:
    movw $cannot_write_text, %dx
fail:
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

cursor:             .word 0, 0
usage_text:         .ascii "usage: SCRDUMP file\r\n$"
cannot_write_text:  .ascii "SCRDUMP: cannot write the file\r\n$"

#include "first_word.inc"
#include "write_screen.inc"
