// make_sample_fw PATH [SIZE [BLOCK_OFFSET]]: writes a sample program file.
#include <cstdio>
#include <cstdlib>
#include "sample_program.h"

// Builds the sample program file from sample_options, with SIZE and BLOCK_OFFSET read by atoi over
// the header's defaults, and writes it to PATH; a wrong argument count gives status 2, and a
// failed open, write or close gives 1.
int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        fprintf(stderr, "usage: make_sample_fw PATH [SIZE [BLOCK_OFFSET]]\n");
        return 2;
    }
    sample_options o;
    if (argc > 2)
        o.size = atoi(argv[2]);
    // When the 409-byte block does not fit before SIZE, sample_program writes no settings, only
    // the filler and the MZ bytes.
    if (argc > 3)
        o.block_at = atoi(argv[3]);
    std::vector<uint8_t> b = sample_program(o);
    FILE* f = fopen(argv[1], "wb");
    if (!f || fwrite(b.data(), 1, b.size(), f) != b.size() || fclose(f) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
