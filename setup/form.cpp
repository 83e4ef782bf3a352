#include "form.h"

wn_window* form_window = nullptr;
char field_text[field_count][field_text_size];
int current_field = 0;
int16_t hotkey_step = 0;
