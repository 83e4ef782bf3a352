// INJECT fn n code: a resident test helper that makes the n-th call of
// interrupt 21h function fn fail (all three numbers in hex). A plain code
// is returned as DOS returns an error: carry set, AX = code. A code after
// "!" is a critical error, raised as DOS raises one: interrupt 24h is called
// with AH = the answers allowed (Ignore, Retry, Fail) and the kind (a write
// to the data area; a read for function 3Fh), AL = the drive (C:), the low
// byte of DI = code (the high byte holds garbage) and BP:SI = a device
// header. Its answer is carried out as DOS would: Fail gives carry and
// AX = 53h; Ignore reports the call done without doing it (for a read or a
// write, all CX bytes); Retry asks again, and after three tries the call is
// made; Abort ends the program with status 2.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    jmp install

old_int21:      .long 0
function:       .byte 0
critical:       .byte 0
countdown:      .word 0
code:           .word 0
tries:          .byte 0
answer:         .byte 0
// A block device's header: next, attributes, strategy, interrupt, units.
device_header:  .word 0xFFFF, 0xFFFF, 0x0000, 0, 0
                .byte 1, 0, 0, 0, 0, 0, 0, 0

handler:
    cmpb %cs:function, %ah
    jne chain
    decw %cs:countdown
    jz inject
chain:
    ljmpw *%cs:old_int21

inject:
    cmpb $0, %cs:critical
    jne raise
    movw %cs:code, %ax
    jmp failed

raise:
    movb $3, %cs:tries
ask:
    pushw %ax
    pushw %bx
    pushw %cx
    pushw %dx
    pushw %si
    pushw %di
    pushw %bp
    pushw %ds
    pushw %es
    movb $0x39, %bl
    cmpb $0x3F, %ah
    je kind_known
    orb $0x01, %bl
kind_known:
    movb %bl, %ah
    movb $2, %al
    movw %cs:code, %di
    orw $0xA500, %di
    movw %cs, %bp
    movw $device_header, %si
    int $0x24
    movb %al, %cs:answer
    popw %es
    popw %ds
    popw %bp
    popw %di
    popw %si
    popw %dx
    popw %cx
    popw %bx
    popw %ax
    cmpb $3, %cs:answer
    je fail_call
    cmpb $0, %cs:answer
    je ignore_call
    cmpb $1, %cs:answer
    jne abort_call
    decb %cs:tries
    jnz ask
    jmp chain
fail_call:
    movw $0x53, %ax
failed:
    pushw %bp
    movw %sp, %bp
    orw $0x0001, 6(%bp)
    popw %bp
    iret
ignore_call:
    cmpb $0x3F, %ah
    je all_bytes
    cmpb $0x40, %ah
    jne done
all_bytes:
    movw %cx, %ax
done:
    pushw %bp
    movw %sp, %bp
    andw $0xFFFE, 6(%bp)
    popw %bp
    iret
abort_call:
    movw $0x4C02, %ax
    int $0x21

// Everything below is given back to DOS once the hook is in place.
install:
    call hook_args
    jc usage
    call next_word
    jc usage
    movw %dx, %di
    cmpb $'!', (%di)
    jne plain
    movb $1, critical
    incw %dx
plain:
    call hex_word
    jc usage
    movw %bx, code
    jmp stay_hooked

usage:
    movw $usage_text, %dx
    jmp refuse

usage_text: .ascii "usage: INJECT fn n [!]code (hex)\r\n$"

#include "hook21.inc"
