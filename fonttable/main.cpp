#include <csignal>
#include <initializer_list>
#include "fwtable_main.h"
#include "platform/dos_files.h"

namespace {
// A signal while the list is being written takes the work file with it.
void on_signal(int sig)
{
    dos_remove_work_on_signal();
    signal(sig, SIG_DFL);
    raise(sig);
}
}  // namespace

int main(int argc, char** argv)
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        signal(sig, on_signal);
    return fwtable_main(argc, argv);
}
