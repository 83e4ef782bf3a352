/*
 * Runs the built fwtable as a child process inside the given folder, optionally under a data-size
 * limit, and collects everything it writes to standard output together with how it ended.
 */
#include "run_program.h"
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

program_run run_fwtable(const std::string& dir, const std::vector<std::string>& args, long data_limit)
{
    int p[2];
    if (pipe(p) != 0)
        abort();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(p[1], 1);
        close(p[0]);
        close(p[1]);
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        if (data_limit) {
            struct rlimit lim = {static_cast<rlim_t>(data_limit), static_cast<rlim_t>(data_limit)};
            setrlimit(RLIMIT_DATA, &lim);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(FWTABLE_PATH));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(FWTABLE_PATH, argv.data());
        _exit(127);
    }
    // The parent must drop its copy of the write end, or read never sees end of file and waits
    // forever after the child exits.
    close(p[1]);
    program_run run;
    char buf[4096];
    ssize_t n;
    while ((n = read(p[0], buf, sizeof buf)) > 0)
        run.out.append(buf, static_cast<size_t>(n));
    close(p[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    // A child killed by signal 9 reports 137; exit 126 means chdir failed and 127 means execv
    // failed.
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return run;
}
