/*
 * Wraps interrupt 21h functions one by one. Each fills dos_regs in the order AX, BX, CX, DX, then
 * DI last, with the function in AH. Each passes the registers through call, which returns 0 or an
 * error code. Results are written to the out parameters only on success, except for read and
 * write, which zero their counts on failure.
 */
#include "dos_file.h"
#include "dos_critical.h"
#include "machine.h"

namespace {
uint16_t offset_of(const void* p)
{
    // Keeps only the low 16 bits, the offset DOS reads through DS; the object must lie in the data
    // segment.
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
}

// Function ah of interrupt 21h: 0, or the error code DOS left in AX; for a
// call the critical-error handler failed, the code of that error.
int call(dos_regs& r)
{
    // A false return means success, and AX then holds the call's answer rather than an error.
    if (!interrupt<0x21>(r))
        return 0;
    unsigned critical = dos_critical_error();
    // 53h after a recorded critical error becomes 13h plus its code: write-protected (0) gives
    // 13h, not ready (2) gives 15h. FFh, nothing recorded yet, leaves 53h as it is.
    return r.ax == dos_error_failed_critical && critical != 0xFF ? static_cast<int>(0x13 + critical) : r.ax;
}
}  // namespace

int dos_open(const char* path, uint8_t mode, uint16_t* handle)
{
    // The mode goes in AL: dos_read_write makes AX 3D02h.
    dos_regs r{static_cast<uint16_t>(0x3D00 | mode), 0, 0, offset_of(path), 0, 0};
    int e = call(r);
    if (!e)
        *handle = r.ax;
    return e;
}

int dos_create_new(const char* path, uint16_t* handle)
{
    dos_regs r{0x5B00, 0, 0, offset_of(path), 0, 0};
    int e = call(r);
    if (!e)
        *handle = r.ax;
    return e;
}

int dos_read(uint16_t handle, void* buf, uint16_t n, uint16_t* got)
{
    dos_regs r{0x3F00, handle, n, offset_of(buf), 0, 0};
    int e = call(r);
    *got = e ? 0 : r.ax;
    return e;
}

int dos_write(uint16_t handle, const void* buf, uint16_t n, uint16_t* written)
{
    dos_regs r{0x4000, handle, n, offset_of(buf), 0, 0};
    int e = call(r);
    *written = e ? 0 : r.ax;
    return e;
}

int dos_write_checked(uint16_t handle, const void* buf, uint16_t n)
{
    uint16_t written;
    int e = dos_write(handle, buf, n, &written);
    // Asking for 100 bytes and getting 60 without an error yields 27h.
    if (!e && written != n)
        e = dos_error_disk_full;
    return e;
}

int dos_seek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t* position)
{
    auto o = static_cast<uint32_t>(offset);
    // The offset's two's-complement bits are split into CX (high) and DX (low): -1 gives FFFFh in
    // both. The new position comes back in DX:AX, and position may be null.
    dos_regs r{static_cast<uint16_t>(0x4200 | origin), handle, static_cast<uint16_t>(o >> 16),
               static_cast<uint16_t>(o), 0, 0};
    int e = call(r);
    if (!e && position)
        *position = static_cast<uint32_t>(r.dx) << 16 | r.ax;
    return e;
}

int dos_close(uint16_t handle)
{
    dos_regs r{0x3E00, handle, 0, 0, 0, 0};
    return call(r);
}

int dos_commit(uint16_t handle)
{
    dos_regs r{0x6800, handle, 0, 0, 0, 0};
    return call(r);
}

int dos_rename(const char* from, const char* to)
{
    // The new name is read from ES:DI; ES is the data segment throughout.
    dos_regs r{0x5600, 0, 0, offset_of(from), 0, offset_of(to)};
    return call(r);
}

int dos_delete(const char* path)
{
    dos_regs r{0x4100, 0, 0, offset_of(path), 0, 0};
    return call(r);
}

int dos_get_attributes(const char* path, uint16_t* attributes)
{
    dos_regs r{0x4300, 0, 0, offset_of(path), 0, 0};
    int e = call(r);
    if (!e)
        *attributes = r.cx;
    return e;
}

int dos_get_stamp(uint16_t handle, uint32_t* stamp)
{
    dos_regs r{0x5700, handle, 0, 0, 0, 0};
    int e = call(r);
    // Date in DX becomes the high word, time in CX the low word.
    if (!e)
        *stamp = static_cast<uint32_t>(r.dx) << 16 | r.cx;
    return e;
}
