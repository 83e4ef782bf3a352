// Start-up of a .COM program whose data lives in a segment of its own: the
// code runs at CS:0100h as DOS loaded it, and DS = ES = SS point to the
// paragraph where the linker put .rodata, .data and .bss (see com.ld).
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    cld
    // Up to machine_ok the code runs on any PC: 8086 instructions only, so
    // that an older processor is told what the program needs instead of
    // meeting the first 32-bit instruction.
    // FLAGS bits 12 to 15 stay set on an 8086 or 80186 whatever is written,
    // stay clear on an 80286 in real mode, and take what is written on an
    // 80386 or later.
    pushf
    popw %bx
    movw %bx, %ax
    andw $0x0FFF, %ax
    pushw %ax
    popf
    pushf
    popw %cx
    andw $0xF000, %cx
    cmpw $0xF000, %cx
    je old_processor
    orw $0x7000, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    pushw %bx
    popf
    testw $0x7000, %ax
    jz old_processor
    // Create-new (function 5Bh) comes with DOS 3.0. DOS 1 answers AL = 0.
    movb $0x30, %ah
    int $0x21
    cmpb $3, %al
    jae machine_ok
    movw $old_dos, %dx
    jmp refuse
old_processor:
    movw $no_386, %dx
refuse:
    movb $0x09, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21
    // DOS 1 has no function 4Ch; CS is the PSP's segment, as int 20h needs.
    int $0x20
machine_ok:
    // The whole data segment, and the paragraphs past it that a program
    // asks for (__paragraphs_past_data), must lie inside the memory DOS
    // gave us; the word at PSP:0002h is the segment just past it.
    movw %cs, %ax
    addw $__data_paragraph, %ax
    movw %ax, %bx
    addw $0x1000 + __paragraphs_past_data, %bx
    jc no_memory
    cmpw 2, %bx
    ja no_memory

    movw %ax, %es
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb

    // The command tail is copied while DS still addresses the PSP.
    movw $0x80, %si
    movw $dos_command_tail, %di
    movw $128, %cx
    rep movsb
    movw %cs, %es:dos_psp_segment

    movw %es, %ax
    movw %ax, %ds
    movw %ax, %ss
    // Both halves of ESP: the high word may hold anything at entry.
    movl $0xFFFC, %esp

    // main's status, from dos_start, ends the program.
    calll dos_start
    pushl %eax
    calll exit

    // exit(status): what the program must put back first (dos_at_exit,
    // when set), then the end with the status's low byte.
    .globl exit
exit:
    movl dos_at_exit, %ecx
    jecxz 1f
    calll *%ecx
1:
    movb 4(%esp), %al
    movb $0x4C, %ah
    int $0x21

no_memory:
    movw $not_enough_memory, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C08, %ax
    int $0x21

not_enough_memory:
    .ascii "Not enough memory\r\n$"
no_386:
    .ascii "This program needs an 80386 processor or later\r\n$"
old_dos:
    .ascii "This program needs DOS 3.0 or later\r\n$"
