// Files the way DOS hands them to a program: handles, names that ignore
// case, positions and sizes as plain integers, and failures as a code that
// only the machine turns into words. A file is replaced through a work file,
// so that the old file stays whole until the new one is complete and on disk.
// Each machine implements this header in a folder of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include "capacity.h"

using file_ref = int;
constexpr file_ref no_handle = -1;
// Standard input, open from the start, on both machines.
constexpr file_ref standard_input = 0;
// A position in a file, or its size.
using file_pos = long long;

// 0 for success; a positive code is the machine's own (errno on Linux, the
// DOS error code on DOS), the negative ones are this layer's.
using file_error = int;
constexpr file_error file_ok = 0;
// The name is a link, and links were refused.
constexpr file_error file_error_link = -1;
// The name is a folder or another thing that is not a plain file.
constexpr file_error file_error_not_plain = -2;
// The file to be replaced changed after it was read.
constexpr file_error file_error_changed = -3;
// The words for a failure, for a message.
const char* file_error_text(file_error e);

// What this machine puts between a folder and a name in a path: "/" on
// Linux, "\" on DOS.
extern const char path_separator[];

// Compares the first n characters of two names, ASCII case ignored, as
// strncmp does.
int name_compare(const char* a, const char* b, size_t n);

// The path of the existing entry in path's folder whose name equals path's
// last part in any case, an exact match first. When nothing matches it is
// path as given, so that a file to be made gets the name the program asks
// for (lower case, as the programs ask). false when the result does not fit
// out.
bool find_name(const char* path, char* out, size_t out_size);

// What a save needs to know of the file it replaces. The programs read
// whether it exists, is a plain file, and its size; the rest is the
// machine's own, read only by its files.cpp: on Linux which file it is,
// its modification and change times (another program's write changes one
// of them; a copy that puts the old time back still changes the change
// time), and the owner, group and mode bits the replacement takes over; on
// DOS the date and time of the last write.
struct file_stamp {
    bool exists;
    bool regular;
    file_pos size;
    uint32_t machine[stamp_capacity / sizeof(uint32_t)];
};

// Opens an existing plain file for reading, found by find_name; the path
// found goes to found. With refuse_links a link is file_error_link (its
// target is never opened); a folder or the like is file_error_not_plain.
file_error file_open_existing(const char* path, bool refuse_links, char* found, size_t found_size, file_ref& h,
                              file_stamp& stamp);
// Opens for reading anything that can be read, found by find_name: a
// plain file, a pipe, a device. A folder is refused with the machine's own
// reason.
file_error file_open_readable(const char* path, file_ref& h);
// Reads up to n bytes; fewer only at the end of the file.
file_error file_read(file_ref h, void* buf, size_t n, size_t& got);
// Reads until n bytes or the end of the file.
file_error file_read_full(file_ref h, void* buf, size_t n, size_t& got);
// Writes all n bytes; a write that takes none is a full disk.
file_error file_write_all(file_ref h, const void* buf, size_t n);
// Moves to pos bytes from the start.
file_error file_seek(file_ref h, file_pos pos);
// Closes a file that was only read: a failure loses nothing.
void file_close(file_ref h);

// Whether now, a later stamp, is still the file of the stamp then, as this
// machine can tell: on Linux the same file (device and inode) with the same
// size and modification and change times; on DOS, which knows no identity,
// a plain file of the same size and DOS date and time.
bool file_unchanged(const file_stamp& now, const file_stamp& then);

// The stamp of the entry path names, a link itself rather than its target;
// exists false when there is none.
file_error file_stamp_path(const char* path, file_stamp& stamp);
// Whether path could be opened for writing by this process (false also when
// that cannot be told).
bool file_may_write(const char* path);

// Which step of a work-file operation failed, for the message.
// work_step_work_kept: the old file was deleted, the rename failed, and the
// complete work file stays under its own name.
enum work_step { work_step_none, work_step_write, work_step_flush, work_step_close, work_step_rename,
                 work_step_dir_flush, work_step_changed, work_step_work_kept };
// What a work-file operation gives back: file_ok and work_step_none, or the
// failure and the step it came from.
struct work_result {
    file_error error;
    work_step step;
};

// Makes a new, empty work file, created exclusively without following links,
// and holds an exclusive lock on it until it is committed or discarded. An
// earlier work file that another process still holds is left alone (an
// error). One nobody holds (left by a kill), or a link planted in its place,
// is removed first. The path is remembered for work_file_remove_on_signal.
file_error work_file_create(const char* work_path, file_ref& h);
// Puts the work file, complete, in place of target: it takes the old file's
// owner and group where allowed and its mode bits (a default mode when there
// is no old file), goes to disk and replaces target. Just before that it
// checks that work_path is still this run's file and that target is a plain
// file; with only_if_unchanged, that target is still the file of the stamp,
// unchanged (file_error_changed otherwise). On any failure before the
// replacement the work file is removed and target is as it was. The result
// says which step failed; where replace_deletes_first, a rename that fails
// after the delete keeps the work file (work_step_work_kept).
work_result work_file_commit(file_ref h, const char* work_path, const char* target_path, const file_stamp& old,
                             bool only_if_unchanged);
// Whether this machine replaces a file by deleting it and then renaming the
// work file (it cannot rename over a file): a replace cut short between the
// two leaves the new file, complete, only under the work file's name.
extern const bool replace_deletes_first;

// Closes (h != no_handle) and removes the work file, if the name is still this
// run's; the lock goes with it.
void work_file_discard(file_ref h, const char* work_path);
// Closes the work file and gives up its lock, leaving it on disk.
void work_file_leave(file_ref h);
// Async-signal-safe: removes the work file that is still being made, if any.
void work_file_remove_on_signal();
