// The PC's hardware as the DOS services reach it: I/O ports and the BIOS
// data area, over real mode.
#pragma once
#include <cstdint>
#include "libc/real_mode.h"

inline uint8_t port_in(uint16_t port)
{
    uint8_t v;
    asm volatile("inb %1, %0" : "=a"(v) : "Nd"(port));
    return v;
}

inline void port_out(uint16_t port, uint8_t v)
{
    asm volatile("outb %0, %1" : : "a"(v), "Nd"(port));
}

// The BIOS timer tick count at 0040:006Ch, about 18.2 a second.
inline uint16_t bios_tick_count()
{
    set_fs(0x40);
    return *reinterpret_cast<volatile uint16_t __seg_fs*>(0x6C);
}
