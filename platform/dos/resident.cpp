// Residency through the multiplex interrupt, as the resident-program
// library asks it.
#include "platform/resident.h"
#include "machine.h"

int tsr_check_resident(const char identifier[8], int* id_number)
{
    dos_regs r{0x5453, 0, 0, 0, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(identifier)), 0};
    interrupt<0x2F>(r);
    bool resident = r.ax == 0xFFFF;
    if (id_number)
        *id_number = resident ? r.cx : 0;
    return resident;
}
