// DOS error codes in words, for the programs' one-line messages.
#pragma once

// The text for a DOS error code; "DOS error NN" (hex) for one not listed.
const char* dos_error_text(int code);
