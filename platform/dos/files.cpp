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

dos_step dos_failed_step = dos_step_none;
const bool replace_deletes_first = true;
const char path_separator[] = "\\";

namespace {
// DOS takes at most 0FFFFh bytes a call.
constexpr size_t dos_chunk = 0xFFF0;

uint16_t handle_of(dos_handle h)
{
    return static_cast<uint16_t>(h);
}

void fail(dos_step step)
{
    dos_failed_step = step;
}

// The size and the DOS date and time of an open file, as a stamp; the file
// position is left at the start.
file_error stamp_handle(uint16_t h, file_stamp& stamp)
{
    stamp = file_stamp{};
    uint32_t size, when;
    if (int e = ::dos_seek(h, dos_from_end, 0, &size))
        return e;
    if (int e = ::dos_seek(h, dos_from_start, 0, nullptr))
        return e;
    if (int e = dos_get_stamp(h, &when))
        return e;
    stamp.exists = true;
    stamp.regular = true;
    stamp.size = size;
    stamp.modified_ns = when;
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

int dos_name_compare(const char* a, const char* b, size_t n)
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
bool dos_find_name(const char* path, char* out, size_t out_size)
{
    size_t n = strlen(path);
    if (n + 1 > out_size)
        return false;
    memcpy(out, path, n + 1);
    return true;
}

file_error dos_open_existing(const char* path, bool, char* found, size_t found_size, dos_handle& h,
                             file_stamp& stamp)
{
    h = no_handle;
    stamp = file_stamp{};
    if (!dos_find_name(path, found, found_size))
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
        ::dos_close(dh);
        return e;
    }
    h = dh;
    return file_ok;
}

file_error dos_open_readable(const char* path, dos_handle& h)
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

file_error dos_read(dos_handle h, void* buf, size_t n, size_t& got)
{
    got = 0;
    while (got < n) {
        size_t want = n - got < dos_chunk ? n - got : dos_chunk;
        uint16_t r;
        if (int e = ::dos_read(handle_of(h), static_cast<char*>(buf) + got, static_cast<uint16_t>(want), &r))
            return e;
        got += r;
        if (r < want)
            break;
    }
    return file_ok;
}

file_error dos_read_full(dos_handle h, void* buf, size_t n, size_t& got)
{
    return dos_read(h, buf, n, got);
}

file_error dos_write_all(dos_handle h, const void* buf, size_t n)
{
    for (size_t done = 0; done < n;) {
        size_t k = n - done < dos_chunk ? n - done : dos_chunk;
        if (int e = dos_write_checked(handle_of(h), static_cast<const char*>(buf) + done, static_cast<uint16_t>(k))) {
            fail(dos_step_write);
            return e;
        }
        done += k;
    }
    return file_ok;
}

file_error dos_seek(dos_handle h, file_pos pos)
{
    // DOS positions are 32 bits.
    if (pos < 0 || pos > 0x7FFFFFFF)
        return dos_error_seek;
    return ::dos_seek(handle_of(h), dos_from_start, static_cast<int32_t>(pos), nullptr);
}

void dos_close(dos_handle h)
{
    ::dos_close(handle_of(h));
}

bool dos_unchanged(const file_stamp& now, const file_stamp& then)
{
    return now.exists && now.regular && now.size == then.size && now.modified_ns == then.modified_ns;
}

file_error dos_stamp_path(const char* path, file_stamp& stamp)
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
    ::dos_close(dh);
    return e;
}

bool dos_may_write(const char* path)
{
    uint16_t attributes;
    return dos_get_attributes(path, &attributes) == 0 &&
           !(attributes & (dos_attr_read_only | dos_attr_directory));
}

file_error dos_create_work(const char* work_path, dos_handle& h)
{
    h = no_handle;
    dos_failed_step = dos_step_none;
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
    if (e) {
        fail(dos_step_create);
        return e;
    }
    h = dh;
    return file_ok;
}

file_error dos_commit_work(dos_handle h, const char* work_path, const char* target_path, const file_stamp& old,
                           bool only_if_unchanged)
{
    // Before DOS 3.3 there is no commit; closing writes the buffers out.
    int e = dos_commit(handle_of(h));
    if (e && e != dos_error_invalid_function) {
        dos_discard_work(h, work_path);
        fail(dos_step_flush);
        return e;
    }
    if ((e = ::dos_close(handle_of(h)))) {
        dos_discard_work(no_handle, work_path);
        fail(dos_step_close);
        return e;
    }
    file_stamp now;
    if ((e = dos_stamp_path(target_path, now))) {
        dos_discard_work(no_handle, work_path);
        fail(dos_step_rename);
        return e;
    }
    if (only_if_unchanged && !dos_unchanged(now, old)) {
        dos_discard_work(no_handle, work_path);
        fail(dos_step_changed);
        return file_error_changed;
    }
    if (now.exists && !now.regular) {
        dos_discard_work(no_handle, work_path);
        fail(dos_step_rename);
        return file_error_not_plain;
    }
    // The old file goes only now that the new one is whole on disk, and no
    // other name is touched: a user's own FW.OLD or WINDOWS.OLD stays.
    if (now.exists && (e = dos_delete(target_path))) {
        dos_discard_work(no_handle, work_path);
        fail(dos_step_rename);
        return e;
    }
    if ((e = dos_rename(work_path, target_path))) {
        // With the old file gone, the work file is the one complete copy.
        if (now.exists) {
            fail(dos_step_work_kept);
        } else {
            dos_discard_work(no_handle, work_path);
            fail(dos_step_rename);
        }
        return e;
    }
    return file_ok;
}

void dos_discard_work(dos_handle h, const char* work_path)
{
    if (h != no_handle)
        ::dos_close(handle_of(h));
    dos_delete(work_path);
}

void dos_leave_work(dos_handle h)
{
    ::dos_close(handle_of(h));
}

// Nothing ends a program half-way once Ctrl-C and Ctrl-Break are ignored:
// no work file is ever left to remove.
void dos_remove_work_on_signal() {}
