// fwsetup for the crash test: the product's run on the terminal console,
// except that the key F12 raises SIGSEGV, so that the test sees what a crash
// leaves of the terminal and of the work file.
#include <csignal>
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/linux/terminal/terminal.h"
#include "setup/main_flow.h"

namespace {
class crashing_console : public console {
public:
    explicit crashing_console(console* inner) : inner_(inner) {}
    void present(const video_memory& v) override { inner_->present(v); }
    uint16_t read_key() override
    {
        uint16_t k = inner_->read_key();
        if (k == key::f12)
            raise(SIGSEGV);
        return k;
    }
    bool key_waiting() override { return inner_->key_waiting(); }
    void tone(int hz, int ticks) override { inner_->tone(hz, ticks); }
    void bell() override { inner_->bell(); }
    int video_mode() override { return inner_->video_mode(); }
    void release() override { inner_->release(); }

private:
    console* inner_;
};
}  // namespace

int main(int argc, char** argv)
{
    static crashing_console crashing(terminal_open());
    console_set(&crashing);
    int status = fwsetup_main(argc, argv);
    terminal_close();
    return status;
}
