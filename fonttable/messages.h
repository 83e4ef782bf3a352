// fwtable's messages: every one goes to standard output, pieces first and a
// whole line at a time, so that an argument of any length is shown as typed.
#pragma once

void say(const char* text);
void say_number(long long n);
// Writes out what was said so far.
void say_flush();
