// Runs a command a number of times with its output thrown away and prints the
// median wall time in milliseconds and the largest peak resident set in KiB.
// Usage: bench_run RUNS DIR COMMAND [ARG...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: bench_run RUNS DIR COMMAND [ARG...]\n");
        return 2;
    }
    int runs = atoi(argv[1]);
    std::vector<double> ms;
    long max_rss = 0;
    for (int i = 0; i < runs; ++i) {
        timespec a, b;
        clock_gettime(CLOCK_MONOTONIC, &a);
        pid_t pid = fork();
        if (pid == 0) {
            int null_fd = open("/dev/null", O_WRONLY);
            dup2(null_fd, 1);
            if (chdir(argv[2]) != 0)
                _exit(126);
            execv(argv[3], argv + 3);
            _exit(127);
        }
        int status = 0;
        rusage ru;
        wait4(pid, &status, 0, &ru);
        clock_gettime(CLOCK_MONOTONIC, &b);
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            fprintf(stderr, "bench_run: %s failed (status %d)\n", argv[3], status);
            return 1;
        }
        ms.push_back(static_cast<double>(b.tv_sec - a.tv_sec) * 1e3 + static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e6);
        max_rss = std::max(max_rss, ru.ru_maxrss);
    }
    std::sort(ms.begin(), ms.end());
    printf("%.3f %ld\n", ms[ms.size() / 2], max_rss);
    return 0;
}
