// dos_fail_critical_errors and dos_critical_error (dos_critical.h). The
// handler and what it keeps live in the code segment: DOS calls it with its
// own DS.
    .code16
    .text
    .globl dos_fail_critical_errors
dos_fail_critical_errors:
    pushw %ds
    pushw %cs
    popw %ds
    movw $fail_call, %dx
    movw $0x2524, %ax
    int $0x21
    popw %ds
    retl

    .globl dos_critical_error
dos_critical_error:
    movzbl %cs:critical_code, %eax
    retl

// DOS gives the error code in the low byte of DI; AL = 3 answers Fail.
// Nothing else may change: DOS goes on with its own registers.
fail_call:
    pushw %di
    andw $0xFF, %di
    movw %di, %cs:critical_code
    popw %di
    movb $3, %al
    iret

critical_code:
    .word 0xFF
