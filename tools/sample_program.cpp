#include "sample_program.h"
#include <cstring>

namespace {
void word(uint8_t* p, int offset, int value)
{
    p[offset] = static_cast<uint8_t>(value & 0xFF);
    p[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}
}  // namespace

void sample_settings(uint8_t* p)
{
    memcpy(p, "FW V2.9b", 8);
    word(p, 10, 100);      // first soft font ID
    word(p, 12, 1);        // parallel port
    word(p, 14, 0);        // port 1
    word(p, 16, 0);        // printer status used
    word(p, 18, 0);        // no Windows IDs
    word(p, 20, 1);        // beep on error
    word(p, 22, 0);        // no mouse
    word(p, 24, 1);        // decompression
    word(p, 26, 0);        // no landscape fonts
    word(p, 28, 12);       // Ctrl + Alt
    word(p, 30, 0x21);     // F
    word(p, 32, 'F');
    word(p, 34, 0x17);     // form: white on blue
    word(p, 36, 0x1E);     // help and question: yellow on blue
    word(p, 40, 10);       // window column
    word(p, 42, 5);        // window row
    word(p, 44, 512);      // printer memory
    word(p, 46, 3);        // C:
    word(p, 48, 4);        // D:
    word(p, 50, 0);
    word(p, 52, 0);
    strcpy(reinterpret_cast<char*>(p + 54), "\\FONTS\\");
    strcpy(reinterpret_cast<char*>(p + 54 + 65), "\\PCL\\");
    strcpy(reinterpret_cast<char*>(p + 314), "*.SFP");
    strcpy(reinterpret_cast<char*>(p + 314 + 13), "*.SFT");
    word(p, 366, 0);       // swap type: autocheck
    strcpy(reinterpret_cast<char*>(p + 368), "C:\\TEMP\\");
}

std::vector<uint8_t> sample_program(const sample_options& o)
{
    std::vector<uint8_t> b(static_cast<size_t>(o.size));
    // Deterministic filler that never spells the signature by chance.
    uint32_t x = 2463534242u;
    for (uint8_t& c : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<uint8_t>(x & 0x7F);
    }
    if (o.size >= 2) {
        b[0] = 'M';
        b[1] = 'Z';
    }
    if (o.block_at >= 0 && o.block_at + 409 <= o.size) {
        memset(b.data() + o.block_at, 0, 409);
        sample_settings(b.data() + o.block_at);
    }
    return b;
}
