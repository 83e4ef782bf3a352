/*
 * Prepares the program with start_plain_program, then returns fwtable_main's status.
 */
#include "fwtable_main.h"
#include "platform/program_start.h"

int main(int argc, char** argv)
{
    start_plain_program();
    return fwtable_main(argc, argv);
}
