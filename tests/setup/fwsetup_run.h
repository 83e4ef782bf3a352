// Runs the whole configurator in-process on the scripted console, in a
// scratch folder that holds a program file, and keeps what the user would
// see: the screens, the sounds, standard output, the exit status and the
// files left in the folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "key_script.h"
#include "tests/console/scripted_console.h"

struct fwsetup_run {
    fwsetup_run();
    ~fwsetup_run();
    fwsetup_run(const fwsetup_run&) = delete;
    fwsetup_run& operator=(const fwsetup_run&) = delete;

    // Writes the folder's program file (default name fw.exe).
    void write_program(const std::vector<uint8_t>& bytes, const char* name = "fw.exe");
    // Runs fwsetup with these arguments and the console's script.
    int run(std::vector<std::string> args = {});

    std::string path(const char* name) const;
    bool exists(const char* name) const;
    std::vector<uint8_t> read(const char* name) const;
    std::vector<std::string> files() const;  // names in the folder, sorted
    // Which file a name holds and when it was last written: equal stamps
    // mean the file was neither replaced nor rewritten.
    std::string stamp(const char* name) const;
    // A resident Fontwren, holding its lock until released.
    int hold_resident_lock();
    void release_resident_lock(int lock);
    // The run itself; run() adds the DOS cases when $FWSETUP_DOS_CASES
    // names a folder.
    int run_here(std::vector<std::string> args);

    scripted_console con;
    // A run made again in mode 7 for the DOS cases, not itself exported.
    bool replaying = false;
    std::string dir;
    std::string out;  // standard output
    std::string err;  // standard error
    int status = -1;
    bool exhausted = false;  // the program waited for a key the script lacked
    std::string exhausted_screen;
};

// The sample file with its block at the usual place.
std::vector<uint8_t> sample_fw(int size = 40000);
// Offset of the block in sample_fw.
int sample_block_at();
// A word of the block as it stands in a program file's bytes.
int16_t word_at(const std::vector<uint8_t>& file, int block_at, int offset);
// The value column of a form line, from value_column to the window's right
// edge, as CP437 bytes, trailing blanks dropped.
std::string shown(const screen_snapshot& s, int line);
// The form line the marker stands on; -1 for none, -2 for more than one.
int marker_line(const screen_snapshot& s);
// Hex dump of the first difference between two files, for failure messages.
std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
