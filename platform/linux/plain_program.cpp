/*
 * SIGINT, SIGTERM and SIGHUP remove the pending work file, then re-raise under the default action
 * to end the process.
 */
#include "platform/program_start.h"
#include <csignal>
#include <initializer_list>
#include "platform/files.h"

namespace {
void remove_work_and_end(int sig)
{
    work_file_remove_on_signal();
    signal(sig, SIG_DFL);
    raise(sig);
}
}  // namespace

void start_plain_program()
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        signal(sig, remove_work_and_end);
}
