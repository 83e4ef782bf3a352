// DOS file services (interrupt 21h), one function each. Every one returns 0
// on success or the DOS error code (dos_error_text turns it into words);
// paths are DOS paths in the data segment.
#pragma once
#include <cstdint>

// Access modes of dos_open (AL of function 3Dh).
constexpr uint8_t dos_read_only = 0;
constexpr uint8_t dos_write_only = 1;
constexpr uint8_t dos_read_write = 2;

// Origins of dos_seek (AL of function 42h).
constexpr uint8_t dos_from_start = 0;
constexpr uint8_t dos_from_current = 1;
constexpr uint8_t dos_from_end = 2;

// Attribute bits of dos_get_attributes.
constexpr uint16_t dos_attr_read_only = 0x01;
constexpr uint16_t dos_attr_hidden = 0x02;
constexpr uint16_t dos_attr_system = 0x04;
constexpr uint16_t dos_attr_directory = 0x10;
constexpr uint16_t dos_attr_archive = 0x20;

// DOS error codes the programs look at.
constexpr int dos_error_invalid_function = 1;
constexpr int dos_error_file_not_found = 2;
constexpr int dos_error_path_not_found = 3;
constexpr int dos_error_access_denied = 5;
constexpr int dos_error_file_exists = 0x50;
constexpr int dos_error_seek = 0x19;
// A critical error answered Fail (dos_critical.h).
constexpr int dos_error_failed_critical = 0x53;
// Also what dos_write_checked gives for a short write: on DOS a write that
// takes fewer bytes than asked means the disk is full.
constexpr int dos_error_disk_full = 0x27;

int dos_open(const char* path, uint8_t mode, uint16_t* handle);          // 3Dh
int dos_create_new(const char* path, uint16_t* handle);                  // 5Bh
int dos_read(uint16_t handle, void* buf, uint16_t n, uint16_t* got);     // 3Fh
int dos_write(uint16_t handle, const void* buf, uint16_t n, uint16_t* written);  // 40h
int dos_seek(uint16_t handle, uint8_t origin, int32_t offset, uint32_t* position);  // 42h
int dos_close(uint16_t handle);                                          // 3Eh
int dos_commit(uint16_t handle);                                         // 68h
// Fails (5 or 50h, by DOS version) when to exists: DOS never replaces.
int dos_rename(const char* from, const char* to);                        // 56h
int dos_delete(const char* path);                                        // 41h
int dos_get_attributes(const char* path, uint16_t* attributes);          // 4300h
// The date (high word) and time (low word) of the file's last write.
int dos_get_stamp(uint16_t handle, uint32_t* stamp);                     // 5700h

// Writes all n bytes: dos_error_disk_full when DOS wrote fewer.
int dos_write_checked(uint16_t handle, const void* buf, uint16_t n);
