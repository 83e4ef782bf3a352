// Residency of a resident program, known by its 8-character identifier. A
// resident program holds an exclusive lock on <runtime dir>/<identifier>.lock.
#pragma once

// Non-zero when the program is resident; id_number receives its number
// (always 0 here). Never waits and never creates anything.
int tsr_check_resident(const char identifier[8], int* id_number);

// The lock file's path: $XDG_RUNTIME_DIR, or /tmp when that is unset.
bool tsr_lock_path(const char identifier[8], char* out, unsigned out_size);
