// Real mode as the runtime and the DOS services reach it: software
// interrupts with their register sets, and the segments outside the
// program's data segment, reached through the __seg_fs and __seg_gs address
// spaces.
#pragma once
#include <cstdint>

struct dos_regs {
    uint16_t ax, bx, cx, dx, si, di;
};

// Calls interrupt N with r; r holds the registers it returned. True when the
// carry flag came back set (DOS: failed, AX holds the error code). BP is
// saved around the call because some BIOSes do not keep it.
template <uint8_t N>
inline bool interrupt(dos_regs& r)
{
    uint32_t a = r.ax, b = r.bx, c = r.cx, d = r.dx, s = r.si, i = r.di;
    uint8_t carry;
    asm volatile("pushl %%ebp\n\t"
                 "int %[n]\n\t"
                 "popl %%ebp\n\t"
                 "setc %[carry]"
                 : "+a"(a), "+b"(b), "+c"(c), "+d"(d), "+S"(s), "+D"(i), [carry] "=m"(carry)
                 : [n] "i"(N)
                 : "memory", "cc");
    r = {static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c),
         static_cast<uint16_t>(d), static_cast<uint16_t>(s), static_cast<uint16_t>(i)};
    return carry != 0;
}

// FS and GS are the program's to point anywhere: DS, ES and SS stay on the
// data segment because the compiler's code addresses through them.
inline void set_fs(uint16_t segment)
{
    asm volatile("movw %0, %%fs" : : "r"(segment) : "memory");
}

inline void set_gs(uint16_t segment)
{
    asm volatile("movw %0, %%gs" : : "r"(segment) : "memory");
}

// The PSP's command tail at 80h: a length byte, up to 126 characters, CR.
constexpr int command_tail_size = 128;

// The PSP segment and the command tail, copied by the start-up code while
// they were still reachable through DS.
extern "C" uint16_t dos_psp_segment;
extern "C" char dos_command_tail[command_tail_size];
