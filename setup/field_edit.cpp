#include "field_edit.h"
#include <cstring>
#include "main_flow.h"

void edit_field(int, uint16_t)
{
    error_beep();
}

void pad_text(char* text, int width)
{
    size_t n = strlen(text);
    while (static_cast<int>(n) < width)
        text[n++] = ' ';
    text[n] = 0;
}
