// The file seam over DOS's own handles. DOS ignores case in names, has no
// links, owners or locks, and never renames over an existing file: a file
// is replaced by deleting the old one once the work file is complete and on
// disk, then renaming the work file, so that a complete file stays under
// the target's name or the work file's at every moment.
#include "platform/files.h"
#include <cstdint>
#include <cstring>
#include "dos_error.h"
#include "dos_file.h"

const bool replace_deletes_first = true;
const char path_separator[] = "\\";

namespace {
// DOS takes at most 0FFFFh bytes a call.
constexpr size_t dos_chunk = 0xFFF0;

uint16_t handle_of(file_ref h)
{
    return static_cast<uint16_t>(h);
}

// The machine's part of a stamp, read only here: the date (high word) and
// time (low word) of the file's last write.
static_assert(sizeof file_stamp::machine >= sizeof(uint32_t));

uint32_t written_of(const file_stamp& s)
{
    return s.machine[0];
}

// The size and the DOS date and time of an open file, as a stamp; the file
// position is left at the start.
file_error stamp_handle(uint16_t h, file_stamp& stamp)
{
    stamp = file_stamp{};
    uint32_t size, when;
    if (int e = dos_seek(h, dos_from_end, 0, &size))
        return e;
    if (int e = dos_seek(h, dos_from_start, 0, nullptr))
        return e;
    if (int e = dos_get_stamp(h, &when))
        return e;
    stamp.exists = true;
    stamp.regular = true;
    stamp.size = size;
    stamp.machine[0] = when;
    return file_ok;
}

bool missing(int e)
{
    return e == dos_error_file_not_found || e == dos_error_path_not_found;
}
}  // namespace

const char* file_error_text(file_error e)
{
    switch (e) {
    case file_error_link:
    case file_error_not_plain:
        return dos_error_text(dos_error_access_denied);
    case file_error_changed:
        return "File changed by another program";
    default:
        return dos_error_text(e);
    }
}

int name_compare(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x -= 'a' - 'A';
        if (y >= 'a' && y <= 'z')
            y -= 'a' - 'A';
        if (x != y || !x)
            return x - y;
    }
    return 0;
}

// DOS finds a name in any case by itself.
bool find_name(const char* path, char* out, size_t out_size)
{
    size_t n = strlen(path);
    if (n + 1 > out_size)
        return false;
    memcpy(out, path, n + 1);
    return true;
}

file_error file_open_existing(const char* path, bool, char* found, size_t found_size, file_ref& h,
                              file_stamp& stamp)
{
    h = no_handle;
    stamp = file_stamp{};
    if (!find_name(path, found, found_size))
        return dos_error_path_not_found;
    uint16_t attributes;
    if (int e = dos_get_attributes(found, &attributes))
        return e;
    if (attributes & dos_attr_directory)
        return file_error_not_plain;
    uint16_t dh;
    if (int e = dos_open(found, dos_read_only, &dh))
        return e;
    if (file_error e = stamp_handle(dh, stamp)) {
        dos_close(dh);
        return e;
    }
    h = dh;
    return file_ok;
}

file_error file_open_readable(const char* path, file_ref& h)
{
    h = no_handle;
    uint16_t attributes;
    // A folder is told by its attribute; a name whose attributes cannot be
    // read is left to the open to judge.
    if (dos_get_attributes(path, &attributes) == 0 && (attributes & dos_attr_directory))
        return file_error_not_plain;
    uint16_t dh;
    if (int e = dos_open(path, dos_read_only, &dh))
        return e;
    h = dh;
    return file_ok;
}

file_error file_read(file_ref h, void* buf, size_t n, size_t& got)
{
    got = 0;
    while (got < n) {
        size_t want = n - got < dos_chunk ? n - got : dos_chunk;
        uint16_t r;
        if (int e = dos_read(handle_of(h), static_cast<char*>(buf) + got, static_cast<uint16_t>(want), &r))
            return e;
        got += r;
        if (r < want)
            break;
    }
    return file_ok;
}

file_error file_read_full(file_ref h, void* buf, size_t n, size_t& got)
{
    return file_read(h, buf, n, got);
}

file_error file_write_all(file_ref h, const void* buf, size_t n)
{
    for (size_t done = 0; done < n;) {
        size_t k = n - done < dos_chunk ? n - done : dos_chunk;
        if (int e = dos_write_checked(handle_of(h), static_cast<const char*>(buf) + done, static_cast<uint16_t>(k)))
            return e;
        done += k;
    }
    return file_ok;
}

file_error file_seek(file_ref h, file_pos pos)
{
    // DOS positions are 32 bits.
    if (pos < 0 || pos > 0x7FFFFFFF)
        return dos_error_seek;
    return dos_seek(handle_of(h), dos_from_start, static_cast<int32_t>(pos), nullptr);
}

void file_close(file_ref h)
{
    dos_close(handle_of(h));
}

bool file_unchanged(const file_stamp& now, const file_stamp& then)
{
    return now.exists && now.regular && now.size == then.size && written_of(now) == written_of(then);
}

file_error file_stamp_path(const char* path, file_stamp& stamp)
{
    stamp = file_stamp{};
    uint16_t attributes;
    if (int e = dos_get_attributes(path, &attributes))
        return missing(e) ? file_ok : e;
    if (attributes & dos_attr_directory) {
        stamp.exists = true;
        return file_ok;
    }
    uint16_t dh;
    if (int e = dos_open(path, dos_read_only, &dh))
        return e;
    file_error e = stamp_handle(dh, stamp);
    dos_close(dh);
    return e;
}

bool file_may_write(const char* path)
{
    uint16_t attributes;
    return dos_get_attributes(path, &attributes) == 0 &&
           !(attributes & (dos_attr_read_only | dos_attr_directory));
}

file_error work_file_create(const char* work_path, file_ref& h)
{
    h = no_handle;
    uint16_t dh;
    int e = dos_create_new(work_path, &dh);
    // DOS runs one program at a time: a work file that is there was left by
    // a run that did not end, and goes.
    if (e == dos_error_file_exists || e == dos_error_access_denied) {
        uint16_t attributes;
        if (dos_get_attributes(work_path, &attributes) == 0 && !(attributes & dos_attr_directory) &&
            dos_delete(work_path) == 0)
            e = dos_create_new(work_path, &dh);
    }
    if (e)
        return e;
    h = dh;
    return file_ok;
}

work_result work_file_commit(file_ref h, const char* work_path, const char* target_path, const file_stamp& old,
                             bool only_if_unchanged)
{
    // Before DOS 3.3 there is no commit; closing writes the buffers out.
    int e = dos_commit(handle_of(h));
    if (e && e != dos_error_invalid_function) {
        work_file_discard(h, work_path);
        return {e, work_step_flush};
    }
    if ((e = dos_close(handle_of(h)))) {
        work_file_discard(no_handle, work_path);
        return {e, work_step_close};
    }
    file_stamp now;
    if ((e = file_stamp_path(target_path, now))) {
        work_file_discard(no_handle, work_path);
        return {e, work_step_rename};
    }
    if (only_if_unchanged && !file_unchanged(now, old)) {
        work_file_discard(no_handle, work_path);
        return {file_error_changed, work_step_changed};
    }
    if (now.exists && !now.regular) {
        work_file_discard(no_handle, work_path);
        return {file_error_not_plain, work_step_rename};
    }
    // The old file goes only now that the new one is whole on disk, and no
    // other name is touched: a user's own FW.OLD or WINDOWS.OLD stays.
    if (now.exists && (e = dos_delete(target_path))) {
        work_file_discard(no_handle, work_path);
        return {e, work_step_rename};
    }
    if ((e = dos_rename(work_path, target_path))) {
        // With the old file gone, the work file is the one complete copy.
        if (now.exists)
            return {e, work_step_work_kept};
        work_file_discard(no_handle, work_path);
        return {e, work_step_rename};
    }
    return {file_ok, work_step_none};
}

void work_file_discard(file_ref h, const char* work_path)
{
    if (h != no_handle)
        dos_close(handle_of(h));
    dos_delete(work_path);
}

void work_file_leave(file_ref h)
{
    dos_close(handle_of(h));
}

// Nothing ends a program half-way once Ctrl-C and Ctrl-Break are ignored:
// no work file is ever left to remove.
void work_file_remove_on_signal() {}
