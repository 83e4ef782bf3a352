#include "settings_script.h"
#include <cstring>
#include "config_block.h"
#include "form.h"
#include "main_flow.h"
#include "program_session.h"
#include "settings_edit.h"
#include "usage_text.h"
#include "work_block.h"
#include "platform/capacity.h"
#include "platform/output.h"

namespace {
const char* const usage_text = fwsetup_usage_text;

int list_settings()
{
    if (program_session_open(false) != 0)
        return 1;
    make_field_texts();
    for (int line = 0; line < field_count; line++) {
        char text[line_room];
        settings_list_line(line, text);
        out_data(text);
    }
    return 0;
}

// All or nothing: every value is applied to the block in work_buffer, and
// only when all are taken and the block changed is fw.exe replaced.
int set_settings()
{
    if (program_session_open(true) != 0)
        return 1;
    uint8_t as_read[cb::extent];
    memcpy(as_read, config_block(), sizeof as_read);
    int status = settings_apply();
    char message[message_capacity] = "";
    if (status != 0 || memcmp(as_read, config_block(), sizeof as_read) == 0)
        program_session_discard();
    else if (!program_session_save(message, sizeof message))
        status = 1;
    message_text(message);
    return status;
}

int scripting_interface(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        // What was asked for, so standard output.
        out_text(usage_text);
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "--list") == 0)
        return list_settings();
    settings_clear();
    for (int i = 1; i < argc; i += 2) {
        const bool set = strcmp(argv[i], "--set") == 0;
        if ((!set && strcmp(argv[i], "--set-from") != 0) || i + 1 == argc) {
            message_text(usage_text);
            return 2;
        }
        if ((set ? settings_take(argv[i + 1]) : settings_take_file(argv[i + 1])) != 0)
            return 2;
    }
    return set_settings();
}
}  // namespace

int fwsetup_command(int argc, char** argv)
{
    // Anything else is the form's, which ignores what it does not know, as
    // batch files written for the DOS original expect.
    const bool scripting = argc > 1 && argv[1][0] == '-' && argv[1][1] == '-';
    messages_on_error = scripting;
    return scripting ? scripting_interface(argc, argv) : fwsetup_main(argc, argv);
}
