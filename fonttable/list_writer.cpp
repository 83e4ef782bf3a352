/*
 * Writes the font table to windows.tsr, found through find_name, by way of the work file. Lines
 * are gathered in a 4 KiB block that is written out when full. The work file is committed over the
 * target only when every write has succeeded, and a failed write discards it.
 */
#include "list_writer.h"
#include <cstring>
#include "platform/capacity.h"
#include "platform/files.h"
#include "platform/number_text.h"

namespace {
char block[4096];
size_t block_n = 0;

bool put(file_ref fd, const char* text, size_t n)
{
    // A piece that would overflow the block first sends the block out; a piece larger than the
    // whole block goes straight to the file.
    if (block_n + n > sizeof block) {
        if (file_write_all(fd, block, block_n) != file_ok)
            return false;
        block_n = 0;
    }
    if (n > sizeof block)
        return file_write_all(fd, text, n) == file_ok;
    memcpy(block + block_n, text, n);
    block_n += n;
    return true;
}

bool put_line(file_ref fd, const font_entry& e)
{
    char id[number_text_size + 3];
    id[0] = ',';
    // Id 12 gives ",12\r\n", five bytes.
    size_t n = 1 + number_text(e.font_id, id + 1);
    id[n++] = '\r';
    id[n++] = '\n';
    return put(fd, e.file_name, strlen(e.file_name)) && put(fd, id, n);
}
}  // namespace

write_result write_font_list(const font_entry* table, int count)
{
    char target[path_capacity];
    if (!find_name("windows.tsr", target, sizeof target))
        return list_not_opened;
    file_stamp old;
    if (file_stamp_path(target, old) != file_ok)
        return list_not_opened;
    // Renaming over a link or a directory would not replace the list, and a
    // list the user may not write to was made read-only on purpose.
    if (old.exists && (!old.regular || !file_may_write(target)))
        return list_not_opened;
    file_ref fd;
    if (work_file_create(work_file_name, fd) != file_ok)
        return list_not_opened;
    // block is shared file state, so it is emptied for each list.
    block_n = 0;
    for (int i = 0; i < count; ++i)
        if (!put_line(fd, table[i])) {
            work_file_discard(fd, work_file_name);
            return list_not_written;
        }
    if (block_n > 0 && file_write_all(fd, block, block_n) != file_ok) {
        work_file_discard(fd, work_file_name);
        return list_not_written;
    }
    bool committed = work_file_commit(fd, work_file_name, target, old, false).error == file_ok;
    return committed ? list_written : list_not_written;
}
