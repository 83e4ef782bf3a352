// VMODE n: sets BIOS video mode n (decimal), as MODE does on a real DOS.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    movw $0x81, %si
    cld
    xorw %bx, %bx
skip_blanks:
    lodsb
    cmpb $' ', %al
    je skip_blanks
digits:
    subb $'0', %al
    cmpb $9, %al
    ja done
    movb %bl, %ah
    shlb $2, %bl
    addb %ah, %bl
    shlb $1, %bl
    addb %al, %bl
    lodsb
    jmp digits
done:
    movb %bl, %al
    xorb %ah, %ah
    int $0x10
    movw $0x4C00, %ax
    int $0x21
