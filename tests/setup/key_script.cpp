/*
 * Builds script steps and replays a list of them onto a scripted console, each step kind queued by
 * the one matching console call.
 */
#include "key_script.h"

// A snapshot step; play never reads its code of 0.
const script_step snap(script_step::snapshot, 0);

script_step ahead(uint16_t code)
{
    return script_step(script_step::key_ahead, code);
}

void play(scripted_console& con, const std::vector<script_step>& steps)
{
    for (const script_step& s : steps) {
        switch (s.kind) {
        case script_step::key_press:
            con.key(s.code);
            break;
        case script_step::text:
            con.type(s.s);
            break;
        case script_step::key_ahead:
            con.ahead(s.code);
            break;
        case script_step::snapshot:
            con.snap();
            break;
        }
    }
}
