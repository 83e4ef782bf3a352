#include "fwtable_main.h"
#include "platform/files.h"

int main(int argc, char** argv)
{
    // A signal while the list is being written takes the work file with it.
    work_file_remove_on_interrupt();
    return fwtable_main(argc, argv);
}
