// DOSPROBE: the DOS runtime and platform layer, exercised in DOSBox by
// runtime_test.sh. One command a run:
//   ARGS ...   argc, each argument, and whether static objects were built
//   FORMAT     the snprintf table, one case a line
//   KEYS       keys through the BIOS until Esc, each with whether a key was
//              waiting before it was read
//   SCREEN     draws windows over the user's screen and waits for a key,
//              then closes them and waits again (the key feeder photographs)
//   PRESENT    what presents write: cells changed behind the console's back
//              (on a colour screen), then presented over
//   MODE       the video mode the console reports
//   SOUND      a tone of three ticks: how long it took, and whether the
//              speaker is off afterwards
//   FILES      the DOS file services, each result on a line
//   FILL path  writes to path in 16 KiB blocks until the disk is full
//   RESIDENT   the residency check for two identifiers
//   BREAK      ignores breaks, then raises interrupt 23h as DOS does on
//              Ctrl-C
//   CRITICAL   raises interrupt 24h as DOS does on a critical error
//   REFUSED    C's output calls on a handle that refuses them
//   EXIT n     ends with status n
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include "format_table.h"
#include "platform/bios.h"
#include "platform/dos/dos_break.h"
#include "platform/dos/dos_console.h"
#include "platform/dos/dos_critical.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/machine.h"
#include "platform/keys.h"
#include "platform/resident.h"
#include "probe_screen.h"

namespace {

// Built by the start-up code before main, once the PSP is known (so the
// compiler cannot build it at compile time).
struct constructed_before_main {
    uint16_t psp;
    constructed_before_main() : psp(dos_psp_segment) {}
};
constructed_before_main static_object;

int args(int argc, char** argv)
{
    printf("argc=%d\n", argc);
    for (int i = 0; i < argc; i++)
        printf("[%s]\n", argv[i]);
    printf("argv[argc] is null: %d\n", argv[argc] == nullptr);
    printf("constructed: %d\n", static_object.psp != 0 && static_object.psp == dos_psp_segment);
    return 0;
}

int keys()
{
    dos_console con;
    for (;;) {
        bool waiting = con.key_waiting();
        uint16_t k = con.read_key();
        printf("%c%04X\n", waiting ? '+' : '-', k);
        if (k == key::escape)
            return 0;
    }
}

void teletype(const char* text)
{
    for (; *text; text++) {
        dos_regs r{static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(*text)), 0, 0, 0, 0, 0};
        interrupt<0x10>(r);
    }
}

int screen()
{
    teletype(probe_user_text);
    dos_console con;
    console_set(&con);
    probe_draw();
    bios_read_key();
    probe_close();
    bios_read_key();
    return 0;
}

// A cell of the colour screen, read or written behind the console's back.
volatile uint16_t __seg_gs& screen_at(int row, int col)
{
    set_gs(0xB800);
    return reinterpret_cast<volatile uint16_t __seg_gs*>(0)[row * screen_cols + col];
}

// The first present writes every cell; later ones only the cells that
// changed in video memory since, so a cell scribbled on behind the
// console's back stays as it is until video memory changes there; the
// release writes every cell again.
int present()
{
    constexpr uint16_t scribble = 0x4F58, blank = 0x0720;
    dos_console con;
    video_reset();
    video_put(0, 0, 'A', 0x07);
    screen_at(0, 3) = scribble;
    con.present(video);
    printf("first present writes every cell: %d\n", screen_at(0, 3) == blank && screen_at(0, 0) == 0x0741);
    screen_at(0, 1) = scribble;
    screen_at(0, 2) = scribble;
    video_put(0, 2, 'B', 0x07);
    con.present(video);
    printf("unchanged cell left alone: %d\n", screen_at(0, 1) == scribble);
    printf("changed cell written: %d\n", screen_at(0, 2) == 0x0742);
    con.release();
    printf("release writes every cell: %d\n", screen_at(0, 1) == blank);
    return 0;
}

int sound()
{
    dos_console con;
    uint16_t start = bios_tick_count();
    con.tone(230, 3);
    auto waited = static_cast<uint16_t>(bios_tick_count() - start);
    // A tick may fall between the tone's end and the reading above.
    printf("ticks waited: %s\n", waited == 3 || waited == 4 ? "3" : "wrong");
    printf("speaker off: %d\n", (port_in(0x61) & 0x03) == 0);
    con.bell();
    return 0;
}

void report(const char* what, int error)
{
    if (error)
        printf("%s: %d %s\n", what, error, dos_error_text(error));
    else
        printf("%s: 0\n", what);
}

// A file of count chunks of 4 KiB, chunk i filled with the byte i.
int write_chunks(const char* name, int count)
{
    static char chunk[4096];
    uint16_t h;
    int e = dos_create_new(name, &h);
    if (e)
        return e;
    for (int i = 0; i < count && !e; i++) {
        memset(chunk, i, sizeof chunk);
        e = dos_write_checked(h, chunk, sizeof chunk);
    }
    int c = dos_commit(h);
    int d = dos_close(h);
    return e ? e : c ? c : d;
}

// Reads back the last byte of every chunk through seeks from the start.
int check_chunks(const char* name, int count)
{
    uint16_t h;
    int e = dos_open(name, dos_read_only, &h);
    if (e)
        return e;
    uint32_t size = 0;
    e = dos_seek(h, dos_from_end, 0, &size);
    printf("size of %s: %lu\n", name, static_cast<unsigned long>(size));
    for (int i = 0; i < count && !e; i++) {
        char byte = 0;
        uint16_t got = 0;
        e = dos_seek(h, dos_from_start, static_cast<int32_t>(i) * 4096 + 4095, nullptr);
        if (!e)
            e = dos_read(h, &byte, 1, &got);
        if (!e && (got != 1 || byte != static_cast<char>(i))) {
            printf("chunk %d reads back wrong\n", i);
            break;
        }
    }
    dos_close(h);
    return e;
}

int files()
{
    uint16_t h;
    int e = dos_create_new("NEW.DAT", &h);
    report("create-new NEW.DAT", e);
    if (!e) {
        report("write", dos_write_checked(h, "hello", 5));
        report("commit", dos_commit(h));
        report("close", dos_close(h));
    }
    report("create-new NEW.DAT again", dos_create_new("NEW.DAT", &h));

    e = dos_open("NEW.DAT", dos_read_only, &h);
    report("open NEW.DAT", e);
    if (!e) {
        char back[8] = {};
        uint16_t got = 0;
        report("read", dos_read(h, back, sizeof back, &got));
        printf("read back: %u [%s]\n", got, back);
        uint16_t none = 9;
        report("read at the end", dos_read(h, back, sizeof back, &none));
        printf("bytes at the end: %u\n", none);
        report("write to a read-only handle", dos_write_checked(h, "x", 1));
        report("close", dos_close(h));
    }
    report("close it again", dos_close(h));

    e = dos_create_new("OTHER.DAT", &h);
    report("create-new OTHER.DAT", e);
    if (!e) {
        report("write", dos_write_checked(h, "other", 5));
        report("close", dos_close(h));
    }
    // DOS versions differ in the code they give; what counts is the refusal.
    printf("rename NEW.DAT over OTHER.DAT refused: %d\n", dos_rename("NEW.DAT", "OTHER.DAT") != 0);
    report("rename NEW.DAT to MOVED.DAT", dos_rename("NEW.DAT", "MOVED.DAT"));
    uint16_t attributes = 0;
    report("attributes of MOVED.DAT", dos_get_attributes("MOVED.DAT", &attributes));
    printf("archive: %d directory: %d\n", (attributes & dos_attr_archive) != 0,
           (attributes & dos_attr_directory) != 0);
    report("open NEW.DAT", dos_open("NEW.DAT", dos_read_only, &h));
    report("open NODIR\\X.DAT", dos_open("NODIR\\X.DAT", dos_read_only, &h));
    report("delete MOVED.DAT", dos_delete("MOVED.DAT"));
    report("delete MOVED.DAT again", dos_delete("MOVED.DAT"));
    report("write 80 KiB to BIG.DAT", write_chunks("BIG.DAT", 20));
    report("read BIG.DAT back", check_chunks("BIG.DAT", 20));
    for (int code : {4, 8, 0x27, 0x99})
        printf("error %d: %s\n", code, dos_error_text(code));
    return 0;
}

int fill(const char* path)
{
    static char block[16384];
    uint16_t h;
    int e = dos_create_new(path, &h);
    report("create-new", e);
    if (e)
        return 1;
    uint32_t blocks = 0;
    while (!(e = dos_write_checked(h, block, sizeof block)))
        blocks++;
    report("write until full", e);
    uint32_t size = 0;
    dos_seek(h, dos_from_end, 0, &size);
    printf("more than the last whole block kept: %d\n", size > blocks * sizeof block);
    report("commit", dos_commit(h));
    report("close", dos_close(h));
    return 0;
}

int raise_break()
{
    dos_ignore_break();
    puts("before the break");
    asm volatile("pushl %%ebp\n\tint $0x23\n\tpopl %%ebp"
                 :
                 :
                 : "eax", "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
    puts("after the break");
    return 5;
}

// Interrupt 24h called as DOS calls it on a failed write to drive C: of
// the data area, every answer allowed, the error code "not ready" in the low
// byte of DI: what came back in AL, whether every other register came back
// as it went in, and the error a failed call then reports.
int critical()
{
    printf("code before: %02X\n", dos_critical_error());
    const uint16_t bx = 0x1234, cx = 0x5678, dx = 0x9ABC, si = 0x0012, di = 0xA502;
    uint16_t ax = 0x3F02, bx_out = bx, cx_out = cx, dx_out = dx, si_out = si, di_out = di;
    uint16_t ds_in, ds_out, es_out;
    uint8_t bp_changed;
    asm volatile("movw %%ds, %0" : "=r"(ds_in));
    asm volatile("pushl %%ebp\n\t"
                 "movw $0x4321, %%bp\n\t"
                 "int $0x24\n\t"
                 "cmpw $0x4321, %%bp\n\t"
                 "setne %[bp]\n\t"
                 "popl %%ebp"
                 : "+a"(ax), "+b"(bx_out), "+c"(cx_out), "+d"(dx_out), "+S"(si_out), "+D"(di_out),
                   [bp] "=m"(bp_changed)
                 :
                 : "memory", "cc");
    asm volatile("movw %%ds, %0\n\tmovw %%es, %1" : "=r"(ds_out), "=r"(es_out));
    printf("answer: %u\n", ax & 0xFF);
    printf("registers kept: %d\n", (ax >> 8) == 0x3F && bx_out == bx && cx_out == cx && dx_out == dx &&
                                        si_out == si && di_out == di && !bp_changed && ds_out == ds_in &&
                                        es_out == ds_in);
    printf("after: %s\n", dos_error_text(static_cast<int>(0x13 + dos_critical_error())));
    return 0;
}

// fputs, puts, putchar and printf with standard output closed, so that DOS
// refuses each write; what each returned goes to REFUSED.TXT, which takes
// the freed handle 1 as standard output.
int refused_output()
{
    dos_close(1);
    const int put_string = fputs("lost\n", stdout);
    const int put_line = puts("lost");
    const int put_char = putchar('x');
    const int formatted = printf("lost %d\n", 1);
    uint16_t h;
    if (dos_create_new("REFUSED.TXT", &h) != 0 || h != 1)
        return 1;
    printf("fputs: %d\nputs: %d\nputchar: %d\nprintf: %d\n", put_string, put_line, put_char, formatted);
    return 0;
}

int resident()
{
    int id = -1;
    int r = tsr_check_resident("TSRFWREN", &id);
    printf("TSRFWREN: %d (number %d)\n", r, id);
    r = tsr_check_resident("TSRFWREX", &id);
    printf("TSRFWREX: %d (number %d)\n", r, id);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // As the programs' start-up does, before any file is touched.
    dos_fail_critical_errors();
    const char* what = argc > 1 ? argv[1] : "";
    if (strcmp(what, "ARGS") == 0)
        return args(argc, argv);
    if (strcmp(what, "FORMAT") == 0) {
        format_table(print_format_case);
        return 0;
    }
    if (strcmp(what, "KEYS") == 0)
        return keys();
    if (strcmp(what, "SCREEN") == 0)
        return screen();
    if (strcmp(what, "PRESENT") == 0)
        return present();
    if (strcmp(what, "MODE") == 0) {
        dos_console con;
        printf("mode %d\n", con.video_mode());
        return 0;
    }
    if (strcmp(what, "SOUND") == 0)
        return sound();
    if (strcmp(what, "FILES") == 0)
        return files();
    if (strcmp(what, "FILL") == 0 && argc > 2)
        return fill(argv[2]);
    if (strcmp(what, "RESIDENT") == 0)
        return resident();
    if (strcmp(what, "BREAK") == 0)
        return raise_break();
    if (strcmp(what, "CRITICAL") == 0)
        return critical();
    if (strcmp(what, "REFUSED") == 0)
        return refused_output();
    if (strcmp(what, "EXIT") == 0 && argc > 2)
        return atoi(argv[2]);
    fputs("usage: DOSPROBE ARGS|FORMAT|KEYS|SCREEN|PRESENT|MODE|SOUND|FILES|FILL path|RESIDENT|BREAK|CRITICAL|\n"
          "       REFUSED|EXIT n\n",
          stderr);
    return 2;
}
