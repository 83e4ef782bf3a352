// Fontwren's settings block inside the second chunk of fw.exe: where it lies,
// its fields, and the tables that turn the hot key into text and back.
#pragma once
#include <cstdint>

constexpr int chunk_size = 32768;
constexpr int block_not_found = -1;
constexpr char block_signature[9] = "FW V2.9b";

// Field offsets from the first byte of the signature.
namespace cb {
constexpr int first_font_id = 10;
constexpr int port_is_parallel = 12;
constexpr int port_index = 14;
constexpr int ignore_port_status = 16;
constexpr int windows_ids = 18;
constexpr int beep_on_error = 20;
constexpr int mouse_enabled = 22;
constexpr int decompress_fonts = 24;
constexpr int landscape_fonts = 26;
constexpr int hotkey_shift_mask = 28;
constexpr int hotkey_scan_code = 30;
constexpr int hotkey_char = 32;
constexpr int form_attribute = 34;
constexpr int prompt_attribute = 36;
constexpr int window_column = 40;
constexpr int window_row = 42;
constexpr int printer_memory_kb = 44;
constexpr int font_drive = 46;     // 4 words
constexpr int font_dir = 54;       // 4 x 65 bytes
constexpr int font_dir_size = 65;
constexpr int font_pattern = 314;  // 4 x 13 bytes
constexpr int font_pattern_size = 13;
constexpr int swap_type = 366;
constexpr int swap_path = 368;
constexpr int swap_path_size = 41;
// Bytes from the signature to the last one the configurator may write.
constexpr int extent = 409;
}  // namespace cb

// Offset of the first signature whose whole block lies inside the length
// bytes of buffer, or block_not_found.
int find_config_block(const uint8_t* buffer, int length);

// 16-bit little-endian words at any offset, odd ones included.
int16_t block_word(const uint8_t* block, int offset);
void block_set_word(uint8_t* block, int offset, int value);
// A NUL-terminated string field of size bytes: at most size - 1 characters
// are read; writing copies the text and its NUL and leaves the rest alone.
void block_string(const uint8_t* block, int offset, int size, char* out);
void block_set_string(uint8_t* block, int offset, int size, const char* text);

// "R-Shift + Ctrl" and the like: the names of the bits 1, 2, 4 and 8 that
// are set, joined by " + "; empty when none is set. out needs 36 bytes.
void shift_mask_text(int mask, char* out);
// Scan code of a character that may be a hot-key data key, 0 if it may not;
// lower-case letters count as upper case.
int char_to_scan(int ch);
// The smallest character code 0 to 126 with that scan code, else 127.
int scan_to_char(int scan);
