// dos_ignore_break, dos_hold_break and dos_release_break (dos_break.h).
// The handlers live in the code segment, so DS points there while DOS takes
// their address.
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

// Returning with IRET tells DOS to go on, and the BIOS that the break is
// dealt with.
ignore_break:
    iret

// Its own section: only a program that holds breaks links it.
    .section .text.dos_hold_break, "ax"
    .globl dos_hold_break
dos_hold_break:
    pushl %ebx
    pushw %es
    movw $0x3300, %ax
    int $0x21
    movb %dl, user_break_state
    movw $0x3301, %ax
    xorb %dl, %dl
    int $0x21
    movw $0x351B, %ax
    int $0x21
    movw %bx, user_int1b
    movw %es, user_int1b + 2
    popw %es
    popl %ebx
    pushw %ds
    pushw %cs
    popw %ds
    movw $ignore_break, %dx
    movw $0x251B, %ax
    int $0x21
    popw %ds
    movl $dos_release_break, dos_at_exit
    calll dos_ignore_break
    retl

dos_release_break:
    // A break still waiting first in the keyboard buffer would be DOS's to
    // act on the moment BREAK is on again, or at the shell's next line.
1:
    movb $0x01, %ah
    int $0x16
    jz 2f
    cmpb $0x03, %al
    je 3f
    testw %ax, %ax
    jnz 2f
3:
    xorb %ah, %ah
    int $0x16
    jmp 1b
2:
    pushw %ds
    ldsw user_int1b, %dx
    movw $0x251B, %ax
    int $0x21
    popw %ds
    movw $0x3301, %ax
    movb user_break_state, %dl
    int $0x21
    retl

    .section .bss.dos_hold_break, "aw", @nobits
user_int1b:
    .long 0
user_break_state:
    .byte 0
