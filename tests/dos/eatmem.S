// EATMEM: stays resident holding all free conventional memory but the last
// 64 KiB, so that the next program finds too little for code and a 64 KiB
// data segment.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    // PSP:0002h is the segment just past the memory DOS gave this program.
    movw 2, %dx
    movw %cs, %ax
    subw %ax, %dx
    subw $0x1000, %dx
    movw $0x3100, %ax
    int $0x21
