// KEYFEED script: a resident test helper that answers the BIOS keyboard
// (interrupt 16h, functions 00h/10h read and 01h/11h test) from a script
// file, so that key scripts longer than the 15-key BIOS buffer can be typed.
//
// The script is read whole when KEYFEED is loaded: little-endian 16-bit
// words, each a BIOS key code or one of three marks:
//   FFFEh  the key after it is typed ahead: the key test finds it waiting.
//          Other keys are typed only when the program waits for one, so
//          the key test finds nothing before them.
//   FFFDh  the key after it is pressed on the keyboard as soon as the
//          program has read the key before it (first in the script: at the
//          first read), and goes where the
//          keyboard's interrupt puts it: into the BIOS keyboard buffer,
//          where DOS looks for a Ctrl-C too. A Ctrl-Break (0000h) does
//          what the BIOS does with it: the buffer emptied, the break bit at
//          0040:0071h, interrupt 1Bh, then 0000h in the buffer.
//   FFFFh  a photograph: the next read first writes the 4,000 bytes of text
//          video memory (B000h in mode 7, else B800h) to SCRN001.BIN,
//          SCRN002.BIN, ... in the current directory.
// Reads and tests take a key waiting in the BIOS buffer before the script's.
// A program that reads past the end of the script is ended with status FEh,
// so that a run never waits for a key nobody will type.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    jmp install

old_int16:      .long 0
script_pos:     .word 0
script_end:     .word 0
dump_count:     .word 0
dump_name:      .asciz "SCRN000.BIN"

handler:
    cmpb $0x00, %ah
    je from_bios
    cmpb $0x10, %ah
    je from_bios
    cmpb $0x01, %ah
    je from_bios
    cmpb $0x11, %ah
    je from_bios
to_bios:
    ljmpw *%cs:old_int16

// The BIOS answers while a pressed key waits in its buffer.
from_bios:
    pushw %ax
    movb $0x01, %ah
    pushf
    lcallw *%cs:old_int16
    popw %ax
    jnz to_bios
    testb $0x0F, %ah
    jnz test_key

read_key:
    pushw %ds
    pushw %si
    pushw %cs
    popw %ds
next_item:
    movw script_pos, %si
    cmpw script_end, %si
    jae exhausted
    movw script(%si), %ax
    cmpw $0xFFFD, %ax
    jne 1f
    call press_keys
    jmp next_item
1:
    addw $2, %si
    movw %si, script_pos
    cmpw $0xFFFE, %ax
    je next_item
    cmpw $0xFFFF, %ax
    jne have_key
    call dump_screen
    jmp next_item
have_key:
    pushw %ax
    call press_keys
    popw %ax
    popw %si
    popw %ds
    iret
exhausted:
    movw $0x4CFE, %ax
    int $0x21

// Zero flag clear and the key in AX when a typed-ahead key waits; the key
// stays.
test_key:
    pushw %bp
    movw %sp, %bp
    pushw %ds
    pushw %si
    pushw %cs
    popw %ds
    movw script_pos, %si
    addw $2, %si
    cmpw script_end, %si
    jae no_key
    cmpw $0xFFFE, script - 2(%si)
    jne no_key
    movw script(%si), %ax
    andw $0xFFBF, 6(%bp)
    jmp test_done
no_key:
    orw $0x0040, 6(%bp)
test_done:
    popw %si
    popw %ds
    popw %bp
    iret

// Presses the keys of the FFFDh marks at script_pos and steps past them.
// DS = CS here.
press_keys:
    movw script_pos, %si
    cmpw script_end, %si
    jae 1f
    cmpw $0xFFFD, script(%si)
    jne 1f
    movw script + 2(%si), %ax
    addw $4, %si
    movw %si, script_pos
    call press_key
    jmp press_keys
1:
    ret

// The key in AX, as the keyboard's interrupt handles it. DS = CS here.
press_key:
    pushw %cx
    pushw %es
    movw %ax, %cx
    testw %ax, %ax
    jnz 1f
    movw $0x40, %ax
    movw %ax, %es
    movw %es:0x1A, %ax
    movw %ax, %es:0x1C
    orb $0x80, %es:0x71
    int $0x1B
1:
    movb $0x05, %ah
    pushf
    lcallw *%cs:old_int16
    popw %es
    popw %cx
    ret

// DS = CS here.
dump_screen:
    pushw %ax
    pushw %bx
    pushw %cx
    pushw %dx
    incw dump_count
    movw dump_count, %ax
    movb $10, %bl
    divb %bl
    addb $'0', %ah
    movb %ah, dump_name + 6
    xorb %ah, %ah
    divb %bl
    addb $'0', %ah
    movb %ah, dump_name + 5
    addb $'0', %al
    movb %al, dump_name + 4
    movw $0x3C00, %ax
    xorw %cx, %cx
    movw $dump_name, %dx
    int $0x21
    jc dump_done
    movw %ax, %bx
    call write_screen
    movb $0x3E, %ah
    int $0x21
dump_done:
    popw %dx
    popw %cx
    popw %bx
    popw %ax
    ret

#include "write_screen.inc"

// Everything below is given back to DOS once the script is loaded.
install:
    call first_word
    jc usage

    movw $0x3D00, %ax
    int $0x21
    jc cannot_read
    movw %ax, %bx
    movw $script_size, %cx
    movw $script, %dx
    movb $0x3F, %ah
    int $0x21
    jc cannot_read
    andw $0xFFFE, %ax
    movw %ax, script_end
    // One byte more than the buffer holds means the script is too long.
    movw $1, %cx
    movw $script + script_size, %dx
    movb $0x3F, %ah
    int $0x21
    jc cannot_read
    testw %ax, %ax
    jnz too_long
    movb $0x3E, %ah
    int $0x21

    movw $0x3516, %ax
    int $0x21
    movw %bx, old_int16
    movw %es, old_int16 + 2
    movw $handler, %dx
    movw $0x2516, %ax
    int $0x21

    movw script_end, %dx
    addw $script + 15, %dx
    shrw $4, %dx
    movw $0x3100, %ax
    int $0x21

usage:
    movw $usage_text, %dx
    jmp fail
cannot_read:
    movw $cannot_read_text, %dx
    jmp fail
too_long:
    movw $too_long_text, %dx
fail:
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

usage_text:         .ascii "usage: KEYFEED script-file\r\n$"
cannot_read_text:   .ascii "KEYFEED: cannot read the script\r\n$"
too_long_text:      .ascii "KEYFEED: script over 16 KiB\r\n$"

#include "first_word.inc"

    .set script_size, 16384
// The script is read here, past the end of the file: a .COM has all free
// memory, and the resident size counts only the part of it in use.
    .balign 2
script:
