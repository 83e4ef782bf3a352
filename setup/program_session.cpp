#include "program_session.h"
#include <cstdio>
#include "work_block.h"
#include "platform/capacity.h"
#include "platform/files.h"
#include "platform/output.h"
#include "platform/resident.h"

namespace {
// The program file as it was found, and the work file that replaces it.
// fw.exe is open only while its two chunks are read, and again while a save
// copies what lies behind them: DOS makes deleting or renaming an open file
// fail under SHARE and on network drives.
struct files {
    char program_path[path_capacity];
    // As it was when read: a save replaces only this file, unchanged.
    file_stamp program_stamp;
    file_ref work_fd;
};

// The rest of a program file longer than two chunks, copied unchanged from
// fw.exe opened again, once it has proved to be the file that was read. A
// failure to read fw.exe is no step of the work file: work_step_none.
work_result copy_rest(files& f)
{
    static uint8_t copy_buffer[copy_capacity];
    char found[path_capacity];
    file_ref h;
    file_stamp now;
    if (file_error e = file_open_existing(f.program_path, true, found, sizeof found, h, now)) {
        // Gone, or something else in its place, is a change like any other.
        file_stamp named;
        if (file_stamp_path(f.program_path, named) == file_ok && !file_unchanged(named, f.program_stamp))
            return {file_error_changed, work_step_changed};
        return {e, work_step_none};
    }
    if (!file_unchanged(now, f.program_stamp)) {
        file_close(h);
        return {file_error_changed, work_step_changed};
    }
    work_result r = {file_seek(h, 2 * static_cast<file_pos>(chunk_size)), work_step_none};
    while (!r.error) {
        size_t n;
        r.error = file_read_full(h, copy_buffer, sizeof copy_buffer, n);
        if (r.error || n == 0)
            break;
        if (file_error e = file_write_all(f.work_fd, copy_buffer, n))
            r = {e, work_step_write};
    }
    file_close(h);
    return r;
}

// Writes the changed chunk and the rest behind the first chunk, then puts
// the work file in the program file's place. On failure message holds one
// line for the user, and the program file is as it was.
bool save_program(files& f, char* message, size_t size)
{
    work_result r = {file_write_all(f.work_fd, form.work_buffer, static_cast<size_t>(form.second_chunk_length)),
                     work_step_write};
    if (!r.error && f.program_stamp.size > 2 * static_cast<file_pos>(chunk_size)) {
        r = copy_rest(f);
        if (r.error && r.step == work_step_none) {
            snprintf(message, size, "Sorry, can't read %s: %s\n", f.program_path, file_error_text(r.error));
            work_file_discard(f.work_fd, work_file_name);
            return false;
        }
    }
    if (r.error)
        work_file_discard(f.work_fd, work_file_name);
    else
        r = work_file_commit(f.work_fd, work_file_name, f.program_path, f.program_stamp, true);
    if (!r.error)
        return true;
    const char* why = file_error_text(r.error);
    switch (r.step) {
    case work_step_changed:
        snprintf(message, size,
                 "Sorry, %s was changed by another program while FWSETUP ran; your changes were not saved.\n",
                 f.program_path);
        break;
    case work_step_rename:
        snprintf(message, size, "Sorry, can't replace %s: %s\n", f.program_path, why);
        break;
    case work_step_work_kept:
        snprintf(message, size, "Sorry, can't replace %s: %s\n%s holds the saved program: RENAME %s FW.EXE\n",
                 f.program_path, why, work_file_name, work_file_name);
        break;
    case work_step_dir_flush:
        snprintf(message, size, "Sorry, %s was replaced but may not be safe on disk: %s\n",
                 f.program_path, why);
        break;
    default:
        snprintf(message, size, "Sorry, can't write %s: %s\n", work_file_name, why);
    }
    return false;
}

// Whether the work file holds a whole program, its block in the second
// chunk: a save that deletes fw.exe before renaming the work file, cut short
// between the two, leaves it so. A work file cut short itself never is.
bool work_file_holds_program()
{
    char found[path_capacity];
    file_ref h;
    file_stamp stamp;
    if (file_open_existing(work_file_name, true, found, sizeof found, h, stamp))
        return false;
    size_t first = 0, second = 0;
    file_error e = file_read_full(h, form.work_buffer, chunk_size, first);
    if (!e)
        e = file_read_full(h, form.work_buffer, chunk_size, second);
    file_close(h);
    return !e && first == chunk_size && work_block_find(static_cast<int>(second));
}

void discard_work(files& f)
{
    if (f.work_fd != no_handle)
        work_file_discard(f.work_fd, work_file_name);
}

// Start-up steps up to the block search; 0 when the screens may follow.
// Without a work file, fw.exe is only read.
int open_files(files& f, bool with_work_file)
{
    file_ref fd;
    file_error e = file_open_existing(program_file_name, true, f.program_path, sizeof f.program_path, fd,
                                     f.program_stamp);
    if (e == file_error_link) {
        message_textf("Sorry, %s is a symbolic link: run FWSETUP where the program file is.\n", f.program_path);
        return 1;
    }
    if (e) {
        message_textf("Sorry, can't find the FW.EXE program to modify.\n");
        file_stamp program;
        if (replace_deletes_first && file_stamp_path(f.program_path, program) == file_ok && !program.exists &&
            work_file_holds_program())
            message_textf("%s holds the program from a save that was cut short: RENAME %s FW.EXE\n",
                          work_file_name, work_file_name);
        return 1;
    }
    // Before the work file, so that an earlier one stays as it is, and
    // before the form, so that no edit is lost.
    if (with_work_file && !file_may_write(f.program_path)) {
        file_close(fd);
        message_textf("Sorry, %s is read-only: make it writable, then run FWSETUP again.\n", f.program_path);
        return 1;
    }
    f.work_fd = no_handle;
    if (with_work_file && work_file_create(work_file_name, f.work_fd)) {
        file_close(fd);
        message_textf("Sorry, can't create a temporary work file\n");
        return 1;
    }
    size_t first = 0;
    e = file_read_full(fd, form.work_buffer, chunk_size, first);
    if (!e && with_work_file) {
        if (file_error w = file_write_all(f.work_fd, form.work_buffer, first)) {
            file_close(fd);
            message_textf("Sorry, can't write %s: %s\n", work_file_name, file_error_text(w));
            discard_work(f);
            return 1;
        }
    }
    size_t second = 0;
    if (!e)
        e = file_read_full(fd, form.work_buffer, chunk_size, second);
    file_close(fd);
    if (e) {
        message_textf("Sorry, can't read %s: %s\n", f.program_path, file_error_text(e));
        discard_work(f);
        return 1;
    }
    if (!work_block_find(static_cast<int>(second))) {
        message_textf("Sorry, this configuration file does not match the version of FONTWREN.\n");
        message_textf("Version %s.\n", block_signature);
        discard_work(f);
        return 1;
    }
    return 0;
}

files the_files;
}  // namespace

int program_session_open(bool with_work_file)
{
    int id_number;
    if (with_work_file && tsr_check_resident(resident_identifier, &id_number)) {
        message_textf("Sorry, Fontwren is already loaded into memory. Unload the program\n");
        message_textf("(thus removing it from memory - {fw -r}) and THEN configure it.\n");
        return 1;
    }
    return open_files(the_files, with_work_file);
}

bool program_session_save(char* message, size_t size)
{
    return save_program(the_files, message, size);
}

void program_session_discard()
{
    discard_work(the_files);
}

void program_session_leave()
{
    work_file_leave(the_files.work_fd);
}
