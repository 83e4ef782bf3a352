// What the terminal console asks the terminal, and what it does with the
// answers: the probe runs on a pseudo-terminal whose other side this test
// plays, a terminal of xterm's family (TERM=xterm-256color) that answers
// the cursor-style request as each case says, or not at all.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "platform/linux/terminal/terminal_reply.h"

namespace {
const char question[] = "\033P$q q\033\\\033[c";
const char alt_changed[] = "\033[?1036s\033[?1036h";
const char alt_back[] = "\033[?1036r";

// The answers, and what is left of the bytes read: the keys.
struct scan_case {
    const char* what;
    std::string in;
    int style;
    bool complete;
    std::string keys;
};

TEST(terminal_answers, are_taken_out_of_what_is_read)
{
    const std::string report = "\033P1$r2 q\033\\", attributes = "\033[?64;1;22c";
    const scan_case cases[] = {
        {"both answers", report + attributes, 2, true, ""},
        {"only the attributes", attributes, -1, true, ""},
        {"a request not understood", "\033P0$r\033\\" + attributes, -1, true, ""},
        {"an old xterm's swapped code", "\033P0$r4 q\033\\" + attributes, 4, true, ""},
        {"another setting reported", "\033P1$r0m\033\\" + attributes, -1, true, ""},
        {"two-digit style", "\033P1$r12 q\033\\" + attributes, 12, true, ""},
        {"keys before, between and after", "\033[Ax" + report + "\033\033y" + attributes + "q", 2, true,
         "\033[Ax\033\033yq"},
        {"a non-ASCII key", "\xc3\xa9" + report + attributes, 2, true, "\xc3\xa9"},
        {"the style cut off", "\033P1$r2 q\033", -1, false, ""},
        {"the attributes cut off", report + "\033[?64;1", 2, false, ""},
        {"three bytes of an answer", "z\033P1", -1, false, "z"},
        {"Escape at the end is a key", report + "\033", 2, false, "\033"},
        {"Alt and P is a key", "\033P", -1, false, "\033P"},
        {"nothing", "", -1, false, ""},
    };
    for (const scan_case& c : cases) {
        std::vector<char> keys(c.in.size() + 1);
        size_t keys_len = 99;
        terminal::terminal_answers a = terminal::scan_answers(c.in.data(), c.in.size(), keys.data(), &keys_len);
        EXPECT_EQ(a.cursor_style, c.style) << c.what;
        EXPECT_EQ(a.complete, c.complete) << c.what;
        EXPECT_EQ(std::string(keys.data(), keys_len), c.keys) << c.what;
    }
}

// The probe on a pseudo-terminal of 80 x 25; everything it writes is kept.
class probe_on_pty {
public:
    probe_on_pty()
    {
        char dir_template[] = "/tmp/fwanswer.XXXXXX";
        dir_ = mkdtemp(dir_template);
        keys_path_ = dir_ + "/keys";
        struct winsize ws = {25, 80, 0, 0};
        pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            execl(TERM_PROBE, TERM_PROBE, keys_path_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~probe_on_pty()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
        unlink(keys_path_.c_str());
        rmdir(dir_.c_str());
    }
    bool started() const { return pid_ > 0 && fd_ >= 0; }
    pid_t pid() const { return pid_; }
    const std::string& out() const { return out_; }

    // Reads what the probe writes until it has written text; false when it
    // never does (a bound for a probe that hangs, not a measure).
    bool wait_for(const std::string& text)
    {
        for (int i = 0; i < 300; i++) {
            if (out_.find(text) != std::string::npos)
                return true;
            if (!read_some(100))
                return out_.find(text) != std::string::npos;
        }
        return false;
    }

    // Reads on until the probe has read n keys; false when it does not.
    bool wait_for_keys(size_t n)
    {
        for (int i = 0; i < 300 && keys().size() < n; i++)
            if (!read_some(100))
                usleep(100000);
        return keys().size() >= n;
    }

    void type(const std::string& bytes)
    {
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The exit status, 128 + n for a signal; -1 when it does not end.
    int wait_end()
    {
        for (int i = 0; i < 300; i++) {
            int status;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                ended_ = true;
                while (read_some(0)) {
                }
                return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
            }
            if (!read_some(100))
                usleep(100000);
        }
        return -1;
    }

    std::vector<std::string> keys() const
    {
        std::vector<std::string> codes;
        FILE* f = fopen(keys_path_.c_str(), "r");
        char line[16];
        while (f && fgets(line, sizeof line, f))
            codes.emplace_back(line, strcspn(line, "\n"));
        if (f)
            fclose(f);
        return codes;
    }

private:
    // False once nothing more can come.
    bool read_some(int wait_ms)
    {
        struct pollfd p = {fd_, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0)
            return wait_ms > 0;
        char buf[4096];
        ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0)
            return false;
        out_.append(buf, static_cast<size_t>(n));
        return true;
    }

    std::string dir_, keys_path_, out_;
    pid_t pid_ = -1;
    int fd_ = -1;
    bool ended_ = false;
};

// The last cursor style the probe sent.
std::string last_cursor_style(const std::string& out)
{
    std::string last;
    for (size_t at = out.find("\033["); at != std::string::npos; at = out.find("\033[", at + 1)) {
        size_t p = at + 2;
        while (p < out.size() && out[p] >= '0' && out[p] <= '9')
            p++;
        if (p > at + 2 && out.compare(p, 2, " q") == 0)
            last = out.substr(at, p + 2 - at);
    }
    return last;
}

struct run_case {
    const char* what;
    std::string typed;                 // keys typed after the question, before the answers
    std::vector<std::string> answers;  // written in turn, each a moment after the last
    const char* way_out;               // q, TERM, HUP or SEGV
    int status;
    const char* style_at_end;
    std::vector<std::string> keys;  // the first keys the probe read
};

// Whatever the terminal answers, the probe goes on to its screen, keys typed
// meanwhile are read as typed, and every way out gives back the cursor style
// the terminal reported (else the style with 0) and Alt's setting.
TEST(terminal_answers, give_the_cursor_back_as_it_was)
{
    const std::string report = "\033P1$r4 q\033\\", attributes = "\033[?64;1;22c";
    const run_case cases[] = {
        {"a steady underline", "", {report + attributes}, "q", 0, "\033[4 q", {"1071"}},
        {"answers in pieces", "", {"\033P1$r", "6 q\033", "\\\033[?6", "4c"}, "q", 0, "\033[6 q", {"1071"}},
        {"the request not understood", "", {"\033P0$r\033\\" + attributes}, "q", 0, "\033[0 q", {"1071"}},
        {"only the attributes, as tmux", "", {attributes}, "q", 0, "\033[0 q", {"1071"}},
        {"no answer at all", "", {}, "q", 0, "\033[0 q", {"1071"}},
        {"keys typed meanwhile", "\033[A\xc3\xa9x\033x\033", {report + attributes}, "q", 0, "\033[4 q",
         {"4800", "0082", "2D78", "2D00", "011B", "1071"}},
        {"SIGTERM", "", {report + attributes}, "TERM", 128 + SIGTERM, "\033[4 q", {}},
        {"SIGHUP", "", {report + attributes}, "HUP", 128 + SIGHUP, "\033[4 q", {}},
        {"a crash", "", {report + attributes}, "SEGV", 128 + SIGSEGV, "\033[4 q", {"1F53"}},
    };
    for (const run_case& c : cases) {
        SCOPED_TRACE(c.what);
        probe_on_pty probe;
        ASSERT_TRUE(probe.started());
        ASSERT_TRUE(probe.wait_for(question)) << "no question";
        if (!c.typed.empty())
            probe.type(c.typed);
        for (const std::string& a : c.answers) {
            probe.type(a);
            usleep(50000);
        }
        ASSERT_TRUE(probe.wait_for("term_probe ready")) << "no screen";
        size_t ready = probe.out().find("term_probe ready");
        EXPECT_NE(probe.out().find(alt_changed), std::string::npos);
        EXPECT_LT(probe.out().find(alt_changed), ready);
        bool by_key = strcmp(c.way_out, "q") == 0 || strcmp(c.way_out, "SEGV") == 0;
        // The keys typed meanwhile read first, or the last Escape would take
        // the key that ends the probe for Alt with it.
        size_t typed = c.keys.size() - (by_key ? 1 : 0);
        ASSERT_TRUE(probe.wait_for_keys(typed));
        if (by_key)
            probe.type(c.way_out[0] == 'q' ? "q" : "S");
        else
            kill(probe.pid(), strcmp(c.way_out, "TERM") == 0 ? SIGTERM : SIGHUP);
        EXPECT_EQ(probe.wait_end(), c.status);
        const std::string& out = probe.out();
        EXPECT_EQ(last_cursor_style(out), c.style_at_end);
        size_t back = out.rfind(alt_back);
        EXPECT_NE(back, std::string::npos) << "Alt's setting not given back";
        EXPECT_GT(back, ready);
        std::vector<std::string> keys = probe.keys();
        EXPECT_EQ(keys, c.keys);
    }
}
}  // namespace
