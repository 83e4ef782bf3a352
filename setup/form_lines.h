// The twenty lines of the form, one row each: the label, the kind of setting
// the line shows and edits, where it lies in the block, the template and the
// range of its input, and its three help lines. The form's texts and the
// choice of editor read this table alone.
#pragma once
#include <cstdint>
#include "config_block.h"
#include "font_path.h"

enum class line_kind : uint8_t {
    hotkey_shift,  // the shift mask, stepped through with the space bar
    hotkey_data,   // the data key's scan code, typed as its character
    port_type,     // a flag shown as P or S
    port_number,   // a word shown one higher, typed as one digit
    flag,          // Y or N
    font_path,     // a font search path; offset is its drive word
    number,        // signed decimal typed under a template of digits
    digit,         // a word typed as one digit
    swap_path,     // a string field with a drive and a backslash
};

struct help_line {
    int16_t column;
    const char* text;
};

struct form_line {
    const char* label;
    const char* name;     // short and stable, for scripts; case is ignored
    line_kind kind;
    int offset;
    const char* templ;    // for masked_input; nullptr where single keys edit
    int lowest, highest;  // the values a number or a digit may take
    help_line help[3];
};

inline constexpr char path_template[] = "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT";
inline constexpr char data_key_template[] = "t";

inline constexpr form_line form_lines[] = {
    {"Hot-Key Control/Shift/Alt:", "hotkey-shift", line_kind::hotkey_shift, cb::hotkey_shift_mask, nullptr, 0, 0,
     {{5, "The space bar moves through the possible control key selections"},
      {5, "Hit return when the screen shows the hot key combination you want"},
      {5, "Use these control keys + the key shown below to activate FONTWREN."}}},
    {"Hot-Key Data Key:", "hotkey-key", line_kind::hotkey_data, cb::hotkey_scan_code, data_key_template, 0, 0,
     {{9, "Hit any ASCII key for your Hot Key.  The control key(s)"},
      {7, "shown above plus this ASCII key must be used together to"},
      {20, "activate the FONTWREN program."}}},
    {"Parallel or Serial (P/S):", "port-type", line_kind::port_type, cb::port_is_parallel, nullptr, 0, 0,
     {{15, "To use a parallel printer port enter a 'P'"},
      {17, "To use a serial COM port enter an 'S'"},
      {8, "Use the escape, del, & cursor keys to edit the response"}}},
    {"Printer Port # (1-3):", "port", line_kind::port_number, cb::port_index, nullptr, 1, 3,
     {{11, "Enter your parallel printer port number from 1 - 3"},
      {21, "followed by a carriage return"},
      {9, "Use the escape, del, & cursor keys to edit the number"}}},
    {"Ignore Printer Port Status (Y/N):", "ignore-port-status", line_kind::flag, cb::ignore_port_status, nullptr, 0, 0,
     {{6, "If you have a non-standard BIOS or a very fast computer the"},
      {7, "printer status may be incorrect. If so, enter Y to ignore"},
      {8, "BIOS printer status. Otherwise always answer with an N."}}},
    {"Main disk drive path & wild card:", "path1", line_kind::font_path, font_drive_offset(0), path_template, 0, 0,
     {{9, "Enter a primary disk drive, path, and wild card pattern"},
      {11, "to tell FONTWREN where your soft fonts are located"},
      {7, "Use the escape, del, & cursor keys to edit the information"}}},
    {"2nd disk drive path & wild card:", "path2", line_kind::font_path, font_drive_offset(1), path_template, 0, 0,
     {{9, "Enter an optional 2nd disk drive, path, and wild card"},
      {7, "pattern to tell FONTWREN where your soft fonts are located"},
      {7, "Use the escape, del, & cursor keys to edit the information"}}},
    {"3rd disk drive path & wild card:", "path3", line_kind::font_path, font_drive_offset(2), path_template, 0, 0,
     {{9, "Enter an optional 3rd disk drive, path, and wild card"},
      {7, "pattern to tell FONTWREN where your soft fonts are located"},
      {7, "Use the escape, del, & cursor keys to edit the information"}}},
    {"4th disk drive path & wild card:", "path4", line_kind::font_path, font_drive_offset(3), path_template, 0, 0,
     {{9, "Enter an optional 4th disk drive, path, and wild card"},
      {7, "pattern to tell FONTWREN where your soft fonts are located"},
      {7, "Use the escape, del, & cursor keys to edit the information"}}},
    {"Beep On Error? (Y/N):", "beep", line_kind::flag, cb::beep_on_error, nullptr, 0, 0,
     {{9, "FONTWREN beeps when it detects a problem or error. If"},
      {9, "you want to turn this feature off enter an 'N' for No"},
      {11, "Use the carriage return key to enter your answer."}}},
    {"First Soft Font ID Number:", "first-id", line_kind::number, cb::first_font_id, "#####", 0, 32767,
     {{9, "Enter a number from 0 - 32,767 to be used as the next"},
      {11, "soft font ID number, followed by a carriage return"},
      {9, "Use the escape, del, & cursor keys to edit the number"}}},
    {"Upper Left Corner X position:", "window-column", line_kind::number, cb::window_column, "##", 0, 26,
     {{11, "Enter the column you want the upper left corner of"},
      {15, "the FONTWREN window to start in, (0 - 26)"},
      {9, "Use the escape, del, & cursor keys to edit the number"}}},
    {"Upper Left Corner Y position:", "window-row", line_kind::number, cb::window_row, "##", 0, 28,
     {{9, "Enter the row for the upper left corner of the FONTWREN"},
      {9, "window position, (25 lines: 0 - 13), (40 lines: 0 - 28)"},
      {9, "Use the escape, del, & cursor keys to edit the number"}}},
    {"Printer RAM Memory:", "printer-memory", line_kind::number, cb::printer_memory_kb, "####", 0, 9999,
     {{8, "Enter the amount of memory in your printer in Kbytes. A"},
      {8, "standard LaserJet has 512K, a DeskJet has 128 or 256K."},
      {9, "Use the escape, del, & cursor keys to edit the number"}}},
    {"Memory Swap Type:", "swap-type", line_kind::digit, cb::swap_type, nullptr, 0, 4,
     {{11, "Enter the type of memory swapping you want to use."},
      {11, "0 = autocheck (swap to EMS then disk), 1 = disk,"},
      {11, "2 = EMS, 3 = extended (HIMEM.SYS), 4 = NO swapping"}}},
    {"Memory Swap Path:", "swap-path", line_kind::swap_path, cb::swap_path, path_template, 0, 0,
     {{9, "If you use memory swapping you must enter a valid disk"},
      {10, "drive, and path here. This is where the Fontwren"},
      {10, "program will be saved (swapped to) when not in use."}}},
    {"Enable Mouse (Y/N):", "mouse", line_kind::flag, cb::mouse_enabled, nullptr, 0, 0,
     {{9, "Fontwren can use a mouse. To enable mouse operation"},
      {9, "answer with a Y. Note, however, that if you use a mouse"},
      {13, "in your application you MUST answer with an N."}}},
    {"Use with Windows 3.0 (Y/N):", "windows", line_kind::flag, cb::windows_ids, nullptr, 0, 0,
     {{9, "Windows 3.0 requires permanent soft fonts be downloaded"},
      {10, "with specific ID numbers. If you want to use these ID"},
      {10, "numbers answer with a Y AND use the FWTABLE program."}}},
    {"Enable Font Decompression (Y/N):", "decompress", line_kind::flag, cb::decompress_fonts, nullptr, 0, 0,
     {{8, "Fontwren can uncompress soft fonts that follow the KPZ"},
      {8, "format on the fly (as they are downloaded). To enable this"},
      {9, "option enter Y. Compress the fonts with the KPZ program."}}},
    {"Create Landscape fonts (Y/N):", "landscape", line_kind::flag, cb::landscape_fonts, nullptr, 0, 0,
     {{7, "Fontwren can create landscape fonts out of portrait ones"},
      {8, "while downloading. This saves 50% of your disk space but"},
      {7, "takes time. Answer Y to create landscape fonts, N otherwise."}}},
};

constexpr int field_count = static_cast<int>(sizeof form_lines / sizeof form_lines[0]);
