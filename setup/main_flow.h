// The configurator's run: start-up checks, the work file, the key loop, the
// save question, and the one error signal every screen uses.
#pragma once
#include <cstdint>
#include "config_block.h"

constexpr char program_file_name[] = "fw.exe";
constexpr char work_file_name[] = "fw.tmp";
constexpr char resident_identifier[9] = "TSRFWREN";

extern bool quiet;
// The second chunk of fw.exe, with the block edited in place.
extern uint8_t work_buffer[chunk_size];
extern int block_offset;
// How many bytes the second read delivered: searched, and written back.
extern int second_chunk_length;

inline uint8_t* config_block() { return work_buffer + block_offset; }
uint8_t form_attribute();
uint8_t prompt_attribute();

// The tone (unless quiet), then every key typed ahead is thrown away.
void error_beep();

// The whole program; returns its exit status.
int fwsetup_main(int argc, char** argv);
