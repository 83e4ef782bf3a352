// SHARING file: a resident test helper that does what DOS does with SHARE
// loaded or on a network drive: a delete (function 41h) or a rename
// (function 56h) of file fails with error 20h (sharing violation) while a
// handle opened on it (function 3Dh) is still open. Names compare whole,
// case ignored.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    jmp install

old_int21:      .long 0
// A bit for each handle open on the file.
open_handles:   .space 32
file_name:      .space 80

handler:
    cmpb $0x3D, %ah
    je open_file
    cmpb $0x3E, %ah
    je close_file
    cmpb $0x41, %ah
    je guard
    cmpb $0x56, %ah
    je guard
chain:
    ljmpw *%cs:old_int21

// The handle DOS gives is noted; the caller gets DOS's flags.
open_file:
    call is_ours
    jne chain
    pushf
    lcallw *%cs:old_int21
    jc 1f
    pushw %bx
    pushw %cx
    call handle_bit
    orb %ch, %cs:open_handles(%bx)
    popw %cx
    popw %bx
    clc
1:
    lret $2

close_file:
    pushw %ax
    pushw %bx
    pushw %cx
    movw %bx, %ax
    call handle_bit
    notb %ch
    andb %ch, %cs:open_handles(%bx)
    popw %cx
    popw %bx
    popw %ax
    jmp chain

guard:
    call is_ours
    jne chain
    pushw %ax
    pushw %bx
    xorw %bx, %bx
    xorb %al, %al
1:
    orb %cs:open_handles(%bx), %al
    incw %bx
    cmpw $32, %bx
    jb 1b
    testb %al, %al
    popw %bx
    popw %ax
    jz chain
    movw $0x20, %ax
    stc
    lret $2

// The handle in AX as a byte offset in BX and a bit in CH.
handle_bit:
    movb %al, %cl
    andb $7, %cl
    movb $1, %ch
    shlb %cl, %ch
    movb %al, %bl
    xorb %bh, %bh
    shrw $3, %bx
    ret

// Zero flag set when DS:DX names the file, case ignored.
is_ours:
    cld
    pushw %ax
    pushw %si
    pushw %di
    movw %dx, %si
    movw $file_name, %di
1:
    lodsb
    cmpb $'a', %al
    jb 2f
    cmpb $'z', %al
    ja 2f
    subb $'a' - 'A', %al
2:
    cmpb %cs:(%di), %al
    jne 3f
    incw %di
    testb %al, %al
    jnz 1b
3:
    popw %di
    popw %si
    popw %ax
    ret

// Everything below is given back to DOS once loaded.
install:
    call first_word
    jc usage
    movw %dx, %si
    movw $file_name, %di
    movw $79, %cx
1:
    lodsb
    cmpb $'a', %al
    jb 2f
    cmpb $'z', %al
    ja 2f
    subb $'a' - 'A', %al
2:
    movb %al, (%di)
    incw %di
    testb %al, %al
    loopnz 1b
    movw $0x3521, %ax
    int $0x21
    movw %bx, old_int21
    movw %es, old_int21 + 2
    movw $handler, %dx
    movw $0x2521, %ax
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

usage_text: .ascii "usage: SHARING file\r\n$"

#include "first_word.inc"
